// Entry point of sprdll.dll. Loading and unloading do no work of the
// library's own: every table is static or built on demand, so the entry
// point only reports success to the loader.

extern "C" int __stdcall DllMain(void* /*instance*/, unsigned long /*reason*/,
                                 void* /*reserved*/) {
    return 1;
}
