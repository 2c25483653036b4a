# Compiler flags of the instruction sets the routine sets are built for.
# Source properties hold only in the directory that sets them, so each
# directory that compiles a set's file (the library, the fuzz targets, the
# tests' probes) calls sprdll_isa_compile(SET FILE...) itself.
#
# The vector sets assume the 16-byte stack alignment that the i386 Linux
# ABI guarantees and that every function of the library keeps: realigning
# each of their frames (-mstackrealign) would take the frame pointer from
# the seven registers of the line loops. 32-bit Windows callers may keep
# only 4 bytes; there each export realigns once (SPRDLL_API, sprdll.h).
set(SPRDLL_ISA_FLAGS_sse2 -msse2)
set(SPRDLL_ISA_FLAGS_avx2 -mavx2)
set(SPRDLL_ISA_FLAGS_avx512 -mavx512f -mavx512bw -mavx512vl -mavx512vbmi -mbmi2)

function(sprdll_isa_compile set)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${SPRDLL_ISA_FLAGS_${set}}")
endfunction()

# The library's routine set files, each with its set's flags.
function(sprdll_isa_set_flags)
  foreach(set sse2 avx2 avx512)
    sprdll_isa_compile(${set} ${SPRDLL_ISA_DIR}/${set}_set.cpp)
  endforeach()
endfunction()
