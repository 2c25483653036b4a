# Sourced by the scripts that run every routine set: sets isa_levels to the
# sets this processor can run (scalar, sse2, avx2, avx512, as SPRDLL_ISA
# names them) and names each one it lacks, with the reason, on stderr. A
# set the processor lacks would be its best set again (SprDll_Init falls
# back), run twice over.
isa_levels=(scalar sse2)
cpu_flags=$(grep -m1 '^flags' /proc/cpuinfo || true)
has_flags() {
  local f
  for f in "$@"; do grep -qw "$f" <<<"$cpu_flags" || return 1; done
}
if has_flags avx2; then
  isa_levels+=(avx2)
else
  echo "== skipping the avx2 set: this processor lacks AVX2" >&2
fi
if has_flags avx512f avx512bw avx512vl avx512vbmi bmi2; then
  isa_levels+=(avx512)
else
  echo "== skipping the avx512 set: this processor lacks AVX-512 F, BW, VL or VBMI, or BMI2" >&2
fi
