# Writes OUT: the module-definition file DEF restricted to the names that the
# object files given after the script define as functions.
# Usage: cmake -DNM=nm -DDEF=in.def -DOUT=out.def -P linked_def.cmake OBJECT...

set(objects)
set(collect OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(collect)
    list(APPEND objects "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "-P")
    set(collect ON)
  endif()
endforeach()
list(POP_FRONT objects)  # the script itself follows -P

execute_process(COMMAND ${NM} --defined-only ${objects}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE nm_result)
if(NOT nm_result EQUAL 0)
  message(FATAL_ERROR "${NM} failed on the library objects")
endif()

# 32-bit Windows symbols: _name for cdecl, _name@bytes for stdcall.
file(STRINGS ${DEF} def_lines)
set(linked "")
foreach(line IN LISTS def_lines)
  if(line MATCHES "^[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]+@[0-9]+")
    string(REGEX MATCH "\n[0-9a-f]+ T _${CMAKE_MATCH_1}(@[0-9]+)?\n" defined "\n${symbols}\n")
    if(defined STREQUAL "")
      continue()
    endif()
  endif()
  string(APPEND linked "${line}\n")
endforeach()
file(WRITE ${OUT} "${linked}")
