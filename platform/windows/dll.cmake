# sprdll.dll: the library as a 32-bit Windows DLL. Included by the top
# CMakeLists when building for Windows, after the sprdll target exists.
#
# - named sprdll.dll, without the "lib" prefix games do not look for;
# - exports exactly the names of sprdll.def, undecorated, at its ordinals,
#   for either calling convention (stdcall symbols carry an @n suffix that
#   the linker's stdcall fixup maps to the plain .def names);
# - links the compiler's runtime statically, so it imports system DLLs only.

set(SPRDLL_DEF_FILE ${CMAKE_CURRENT_LIST_DIR}/sprdll.def)

set_target_properties(sprdll PROPERTIES PREFIX "" OUTPUT_NAME sprdll)
target_sources(sprdll PRIVATE ${CMAKE_CURRENT_LIST_DIR}/dll_entry.cpp ${SPRDLL_DEF_FILE})
target_link_libraries(sprdll PRIVATE sprdll_warnings)
target_link_options(sprdll PRIVATE -static -static-libgcc -static-libstdc++
  -Wl,--enable-stdcall-fixup)
