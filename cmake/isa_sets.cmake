# Compiler flags of the instruction sets the routine sets are built for.
# Source properties hold only in the directory that sets them, so each
# directory that compiles a set's file (the library, the fuzz targets, the
# tests' probes) calls sprdll_isa_compile(SET FILE...) itself.
#
# 32-bit callers (games on Windows above all) may keep only 4-byte stack
# alignment: the vector sets realign their own frames for their spills.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(SPRDLL_ISA_REALIGN -mstackrealign)
else()
  set(SPRDLL_ISA_REALIGN)
endif()
set(SPRDLL_ISA_FLAGS_sse2 -msse2 ${SPRDLL_ISA_REALIGN})
set(SPRDLL_ISA_FLAGS_avx2 -mavx2 ${SPRDLL_ISA_REALIGN})
set(SPRDLL_ISA_FLAGS_avx512 -mavx512f -mavx512bw -mavx512vl -mavx512vbmi ${SPRDLL_ISA_REALIGN})

function(sprdll_isa_compile set)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${SPRDLL_ISA_FLAGS_${set}}")
endfunction()

# The library's routine set files, each with its set's flags.
function(sprdll_isa_set_flags)
  foreach(set sse2 avx2 avx512)
    sprdll_isa_compile(${set} ${SPRDLL_ISA_DIR}/${set}_set.cpp)
  endforeach()
endfunction()
