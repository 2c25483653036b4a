#!/usr/bin/env bash
# Times sprdll's rows of the comparison benchmark on the library a game
# loads: the 32-bit Windows DLL, under wine, against the 64-bit and the
# 32-bit Linux shared libraries, with the same driver (sprdll_timing,
# bench/timing_main.cpp), the same banks and the same calls. Each row
# counts at its fastest instruction set in each build (the sets this
# processor has: scripts/isa-levels.sh); the tables give the
# DLL's speed as a ratio to each Linux library's (above 1: the DLL is
# faster), row by row and per family.
#
#   bash scripts/dll-timing.sh [--markdown] [--cpu N] [--runs N] [ROW-FILTER]
#
# ROW-FILTER  only the rows whose name (family/isa/shape/size/bpp, as the
#             benchmark names them) contains it, e.g. "trs/" or "/32".
# --markdown  the tables as markdown, for docs/performance.md.
# --cpu N     time on core N alone (taskset), for steady figures; the
#             builds still use every core.
# --runs N    time every build N times, the builds taking turns, each row at
#             its fastest (default 1): a process's heap and stack addresses
#             differ from one start to the next, and under wine some rows
#             measured up to 1.5x apart between two starts.
# As root it installs the packages it needs, as scripts/install-deps.sh
# does.
set -euo pipefail
cd "$(dirname "$0")/.."

markdown=
filter=
cpu=
runs=1
while [ $# -gt 0 ]; do
  case $1 in
    --markdown) markdown=1; shift ;;
    --cpu)
      [[ ${2:-} =~ ^[0-9]+$ ]] || { echo "dll-timing.sh: --cpu needs a core number" >&2; exit 2; }
      cpu=$2; shift 2 ;;
    --runs)
      [[ ${2:-} =~ ^[1-9][0-9]?$ ]] || { echo "dll-timing.sh: --runs needs a count from 1 to 99" >&2; exit 2; }
      runs=$2; shift 2 ;;
    -*) echo "dll-timing.sh: unknown argument '$1'" >&2; exit 2 ;;
    *) filter=$1; shift ;;
  esac
done

packages=(cmake make g++ gcc-multilib g++-multilib g++-mingw-w64-i686-posix wine wine32:i386)
[ -n "$cpu" ] && packages+=(util-linux)
bash scripts/install-deps.sh "${packages[@]}"

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release -DSPRDLL_BUILD_TESTS=OFF \
    -DSPRDLL_BUILD_EXAMPLES=OFF -DSPRDLL_BUILD_TOOLS=OFF "$@" >/dev/null
  cmake --build "$dir" -j"$jobs" --target sprdll_timing >/dev/null
}
echo "== building the 64-bit, 32-bit and Windows drivers" >&2
build build/timing64
build build/timing32 -DCMAKE_TOOLCHAIN_FILE=platform/linux/toolchain-i686-linux.cmake
build build/timing-win32 -DCMAKE_TOOLCHAIN_FILE=platform/windows/toolchain-i686-mingw.cmake

source scripts/wine.sh
wine_start >&2
# From here on this script and every program it starts run on that core.
[ -n "$cpu" ] && taskset -cp "$cpu" $$ >/dev/null

out=$(mktemp -d)
# Every instruction set this processor has, in turn.
source scripts/isa-levels.sh
for run in $(seq "$runs"); do
  for isa in "${isa_levels[@]}"; do
    echo "== run $run of $runs: timing under $isa" >&2
    SPRDLL_ISA=$isa build/timing64/sprdll_timing "$filter" >>"$out/64"
    SPRDLL_ISA=$isa build/timing32/sprdll_timing "$filter" >>"$out/32"
    SPRDLL_ISA=$isa wine_run build/timing-win32 sprdll_timing.exe "$filter" >>"$out/dll"
  done
done
wine_stop

# Rows are "ours/family/isa/shape/size/bpp ns"; a row's key drops the set,
# and each row counts at its fastest set and run.
awk -v markdown="$markdown" '
  function key(name,   f) { split(name, f, "/"); return f[2] "/" f[4] "/" f[5] "/" f[6] }
  function keep(table, k, ns) { if (!(k in table) || ns < table[k]) table[k] = ns }
  FILENAME ~ /\/64$/ { keep(t64, key($1), $2 + 0) }
  FILENAME ~ /\/32$/ { keep(t32, key($1), $2 + 0) }
  FILENAME ~ /\/dll$/ { k = key($1); keep(tdll, k, $2 + 0); if (!(k in seen)) { seen[k] = 1; order[++n] = k } }
  function line(a, b, c, d, e, f) {
    if (markdown) printf "| %-28s | %10s | %10s | %10s | %8s | %8s |\n", a, b, c, d, e, f
    else printf "%-28s %10s %10s %10s %8s %8s\n", a, b, c, d, e, f
  }
  function rule() { if (markdown) print "|------------------------------|-----------:|-----------:|-----------:|---------:|---------:|" }
  # Median of the n values of v[1..n] (sorted in place).
  function median(v, n,   i, j, x) {
    for (i = 2; i <= n; i++) { x = v[i]; for (j = i - 1; j >= 1 && v[j] > x; j--) v[j + 1] = v[j]; v[j + 1] = x }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  END {
    line("row (family/shape/size/bpp)", "DLL ns", "64-bit ns", "32-bit ns", "vs 64", "vs 32"); rule()
    for (i = 1; i <= n; i++) {
      k = order[i]
      if (!(k in t64) || !(k in t32)) continue
      r64 = t64[k] / tdll[k]; r32 = t32[k] / tdll[k]
      line(k, sprintf("%.0f", tdll[k]), sprintf("%.0f", t64[k]), sprintf("%.0f", t32[k]),
           sprintf("%.2f", r64), sprintf("%.2f", r32))
      split(k, f, "/"); fam = f[1]
      if (!(fam in count)) families[++nf] = fam
      c = ++count[fam]; v64[fam, c] = r64; v32[fam, c] = r32
      if (c == 1 || r64 < worst64[fam]) { worst64[fam] = r64; at64[fam] = k }
      if (c == 1 || r32 < worst32[fam]) { worst32[fam] = r32; at32[fam] = k }
    }
    print ""
    if (markdown) {
      print "| family       | DLL vs 64-bit: worst | median | DLL vs 32-bit Linux: worst | median |"
      print "|--------------|----------------------|--------|----------------------------|--------|"
    } else {
      printf "%-12s %-34s %7s %-34s %7s\n", "family", "DLL vs 64-bit: worst", "median", "DLL vs 32-bit: worst", "median"
    }
    for (i = 1; i <= nf; i++) {
      fam = families[i]; c = count[fam]
      for (j = 1; j <= c; j++) { a[j] = v64[fam, j]; b[j] = v32[fam, j] }
      w64 = sprintf("%.2f (%s)", worst64[fam], at64[fam]); w32 = sprintf("%.2f (%s)", worst32[fam], at32[fam])
      if (markdown) printf "| %-12s | %s | %.2f | %s | %.2f |\n", fam, w64, median(a, c), w32, median(b, c)
      else printf "%-12s %-34s %7.2f %-34s %7.2f\n", fam, w64, median(a, c), w32, median(b, c)
    }
  }
' "$out/64" "$out/32" "$out/dll"
rm -rf "$out"
