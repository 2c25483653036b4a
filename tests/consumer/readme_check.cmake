# The README shows these programs as they are: each must appear in it
# verbatim.
#   cmake -DREADME=README.md -DSNIPPETS="a.c;b.cpp" -P readme_check.cmake
file(READ ${README} readme)
foreach(snippet IN LISTS SNIPPETS)
  file(READ ${snippet} text)
  string(FIND "${readme}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${README} does not show ${snippet} as it is")
  endif()
endforeach()
