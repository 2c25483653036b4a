// Loading through the Windows loader. The three kernel32 calls are declared
// here: the runner needs nothing else from the platform.
#include <cstdint>
#include <string>

#include "library.h"

extern "C" {
__declspec(dllimport) void* __stdcall LoadLibraryA(const char* file_name);
__declspec(dllimport) conformance::RawFunction __stdcall GetProcAddress(void* module,
                                                                        const char* name);
__declspec(dllimport) int __stdcall FreeLibrary(void* module);
}

namespace conformance {

LoadedLibrary::LoadedLibrary(const std::string& path) : handle_(LoadLibraryA(path.c_str())) {
    if (handle_ == nullptr) error_ = "the loader found no usable " + path;
}

LoadedLibrary::~LoadedLibrary() {
    if (handle_ != nullptr) FreeLibrary(handle_);
}

RawFunction LoadedLibrary::by_name(const char* name) const {
    return GetProcAddress(handle_, name);
}

// An ordinal travels in the name argument: a value below 0x10000 in place of
// a string address.
RawFunction LoadedLibrary::by_ordinal(unsigned ordinal) const {
    const auto as_name = static_cast<std::uintptr_t>(ordinal & 0xFFFFu);
    return GetProcAddress(handle_, reinterpret_cast<const char*>(as_name));
}

const char* default_library_name() { return "sprdll.dll"; }

}  // namespace conformance
