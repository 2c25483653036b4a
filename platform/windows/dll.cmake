# sprdll.dll: the library as a 32-bit Windows DLL. Included by the top
# CMakeLists when building for Windows, after the sprdll target exists.
#
# - named sprdll.dll, without the "lib" prefix games do not look for;
# - exports exactly the names of sprdll.def, undecorated, at its ordinals,
#   for either calling convention (stdcall symbols carry an @n suffix that
#   the linker's stdcall fixup maps to the plain .def names);
# - links the compiler's runtime statically, so it imports system DLLs only.

set(SPRDLL_DEF_FILE ${CMAKE_CURRENT_LIST_DIR}/sprdll.def)
set(SPRDLL_LINKED_DEF ${CMAKE_CURRENT_BINARY_DIR}/sprdll_linked.def)

set_target_properties(sprdll PROPERTIES PREFIX "" OUTPUT_NAME sprdll)
target_sources(sprdll PRIVATE ${CMAKE_CURRENT_LIST_DIR}/dll_entry.cpp ${SPRDLL_LINKED_DEF})
target_link_libraries(sprdll PRIVATE sprdll_warnings)
target_link_options(sprdll PRIVATE -static -static-libgcc -static-libstdc++
  -Wl,--enable-stdcall-fixup)

# The module-definition file the linker gets: sprdll.def less the functions
# that no object defines yet, so that the DLL links while the library is
# incomplete. The export check of the test suite reports those gaps.
add_custom_command(OUTPUT ${SPRDLL_LINKED_DEF}
  COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DDEF=${SPRDLL_DEF_FILE}
    -DOUT=${SPRDLL_LINKED_DEF} -P ${CMAKE_CURRENT_LIST_DIR}/linked_def.cmake
    $<TARGET_OBJECTS:sprdll_objects>
  DEPENDS ${SPRDLL_DEF_FILE} ${CMAKE_CURRENT_LIST_DIR}/linked_def.cmake
    sprdll_objects $<TARGET_OBJECTS:sprdll_objects>
  COMMAND_EXPAND_LISTS
  COMMENT "Listing the exports the library objects define"
  VERBATIM)
