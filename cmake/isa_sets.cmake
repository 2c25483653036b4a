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

# The routine sets' units: one per family and set, each written from
# src/draw/isa/routine_part.cpp.in (see src/draw/routine_parts.h).
set(SPRDLL_ROUTINE_SETS scalar sse2 avx2 avx512)
set(SPRDLL_ROUTINE_PARTS plain=PlainParts zoom=ZoomParts trs=TrsParts trs50=Trs50Parts
  alpha=AlphaParts effect=EffectParts)
set(SPRDLL_ROUTINE_PART_DIR ${PROJECT_BINARY_DIR}/routine_parts)

function(sprdll_routine_part_file set family out)
  set(${out} ${SPRDLL_ROUTINE_PART_DIR}/${set}_${family}.cpp PARENT_SCOPE)
endfunction()

# Writes every set's part units; their paths go to `out`.
function(sprdll_write_routine_parts out)
  set(files)
  foreach(SET ${SPRDLL_ROUTINE_SETS})
    foreach(part ${SPRDLL_ROUTINE_PARTS})
      string(REPLACE "=" ";" part ${part})
      list(GET part 0 FAMILY)
      list(GET part 1 PARTS)
      sprdll_routine_part_file(${SET} ${FAMILY} file)
      configure_file(${PROJECT_SOURCE_DIR}/src/draw/isa/routine_part.cpp.in ${file} @ONLY)
      list(APPEND files ${file})
    endforeach()
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# GCC lets a unit grow by inlining by 40 % at most, a budget its members
# compete for: the one that gets inlined depends on the code of every other.
# A family's unit may grow by as much as it is large, so that what is
# inlined into a member depends on that member's code alone.
set(SPRDLL_ROUTINE_PART_FLAGS $<$<CXX_COMPILER_ID:GNU>:--param=inline-unit-growth=100>)
# Scaled rows sample pixel by pixel in a loop of six instructions: where it
# crossed a 64-byte code boundary it ran at two thirds of its speed (the
# 32-bit builds' 16-bit AVX2 rows drew 0.64-0.85x of the SSE2 ones' for
# that alone), so in the 32-bit builds the vector sets' scaled units start
# their loops on a cache line (AVX2 16-bit rows 1.09-1.59x, every other
# row 0.99-1.01x). In the 64-bit build that moved no row by more than 4 %,
# and the 32-bit scalar set's 32 bpp rows drew 0.95-0.97x: both keep the
# default.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(SPRDLL_VECTOR_PART_FLAGS_zoom -falign-loops=64)
endif()

# The routine sets' units with their set's flags; the scalar set keeps the
# baseline flags (plain i686 in the 32-bit builds).
function(sprdll_isa_set_flags)
  foreach(set ${SPRDLL_ROUTINE_SETS})
    foreach(part ${SPRDLL_ROUTINE_PARTS})
      string(REGEX REPLACE "=.*" "" family ${part})
      sprdll_routine_part_file(${set} ${family} file)
      set(flags ${SPRDLL_ISA_FLAGS_${set}} ${SPRDLL_ROUTINE_PART_FLAGS})
      if(NOT set STREQUAL scalar)
        list(APPEND flags ${SPRDLL_VECTOR_PART_FLAGS_${family}})
      endif()
      set_source_files_properties(${file} PROPERTIES COMPILE_OPTIONS "${flags}")
    endforeach()
  endforeach()
endfunction()
