# libsprdll.so exports the 25 functions of the interface and nothing else:
# a version script made from the Windows module-definition file, so that
# no symbol of the C++ runtime the library instantiates leaks out either.
set(SPRDLL_DEF_FILE ${PROJECT_SOURCE_DIR}/platform/windows/sprdll.def)
set(SPRDLL_VERSION_SCRIPT ${CMAKE_BINARY_DIR}/sprdll.map)

file(STRINGS ${SPRDLL_DEF_FILE} def_lines REGEX "^[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]+@[0-9]+")
set(map "{\n  global:\n")
foreach(line IN LISTS def_lines)
  string(REGEX MATCH "[A-Za-z_][A-Za-z0-9_]*" name "${line}")
  string(APPEND map "    ${name};\n")
endforeach()
string(APPEND map "  local: *;\n};\n")
file(WRITE ${SPRDLL_VERSION_SCRIPT} "${map}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SPRDLL_DEF_FILE})

target_link_options(sprdll PRIVATE "-Wl,--version-script=${SPRDLL_VERSION_SCRIPT}")
set_property(TARGET sprdll APPEND PROPERTY LINK_DEPENDS ${SPRDLL_VERSION_SCRIPT})
