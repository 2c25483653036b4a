# The scenes and families the benchmark draws, and sprdll_timing, which
# times sprdll's rows of them without Google Benchmark: on the Windows DLL
# (run under wine) and on the Linux shared libraries, 64- and 32-bit.
add_library(sprdll_bench_scenes STATIC ${CMAKE_CURRENT_LIST_DIR}/scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/families.cpp)
target_include_directories(sprdll_bench_scenes PUBLIC ${CMAKE_CURRENT_LIST_DIR}
  ${PROJECT_SOURCE_DIR}/include)
target_compile_definitions(sprdll_bench_scenes PUBLIC $<$<BOOL:${SPRDLL_STDCALL}>:SPRDLL_STDCALL>)
target_link_libraries(sprdll_bench_scenes PUBLIC sprdll_encoder PRIVATE sprdll_warnings)

add_executable(sprdll_timing ${CMAKE_CURRENT_LIST_DIR}/timing_main.cpp)
# The library a program links: the shared one, which on Windows is the DLL.
target_link_libraries(sprdll_timing PRIVATE sprdll_bench_scenes sprdll sprdll_warnings)
# Next to the library, where the loader looks first.
set_target_properties(sprdll_timing PROPERTIES RUNTIME_OUTPUT_DIRECTORY $<TARGET_FILE_DIR:sprdll>
  BUILD_RPATH "$ORIGIN")
