#!/usr/bin/env bash
# Runs the comparison benchmark (sprdll against SDL2, Allegro 4 and the
# memcpy and palette-loop bounds) and prints the ratio tables.
#
#   bash scripts/bench.sh [--bits 64|32|both] [--markdown] [--min-time SECONDS]
#
# --bits      which builds to run: the 64-bit host build (build/bench64), the
#             -m32 build against the i386 peers (build/bench32), or both
#             (the default; adds the 32-bit / 64-bit ratios).
# --markdown  print the tables as markdown, with the machine and the
#             command, ready for docs/performance.md.
# --min-time  Google Benchmark's minimum time per repetition (default 0.02;
#             three repetitions, the median counts).
# As root it installs the packages it needs, as scripts/install-deps.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."

bits=both
markdown=()
min_time=0.02
while [ $# -gt 0 ]; do
  case $1 in
    --bits) bits=${2:?--bits needs 64, 32 or both}; shift 2 ;;
    --markdown) markdown=(--markdown); shift ;;
    --min-time) min_time=${2:?--min-time needs seconds}; shift 2 ;;
    *) echo "bench.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
case $bits in
  64|32|both) ;;
  *) echo "bench.sh: --bits must be 64, 32 or both, not '$bits'" >&2; exit 2 ;;
esac

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8

# The host build always: it builds the report.
packages=(cmake make g++ libbenchmark-dev libsdl2-dev liballegro4-dev nlohmann-json3-dev)
# The i386 peers are runtime packages: their -dev packages do not co-install
# with the amd64 ones, and the 64-bit headers serve (bench/CMakeLists.txt).
[ "$bits" != 64 ] && packages+=(gcc-multilib g++-multilib libbenchmark-dev:i386
                                 libsdl2-2.0-0:i386 liballegro4.4:i386)
bash scripts/install-deps.sh "${packages[@]}"

configure_and_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release \
    -DSPRDLL_BUILD_TESTS=OFF -DSPRDLL_BUILD_EXAMPLES=OFF "$@" >/dev/null
  cmake --build "$dir" -j"$jobs" --target "${targets[@]}" >/dev/null
}

# One run: the comparison rows only (the rows of bench_draw.cpp run with
# the binary's default filter), JSON for the report, the console log beside.
run() {
  local dir=$1 label=$2
  echo "== running the $label benchmark (about 2 minutes); log in $dir/bench.txt" >&2
  "$dir"/bench/sprdll_bench --benchmark_filter='^(ours|peer|bound)/' \
    --benchmark_min_time="$min_time" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$dir"/bench.json --benchmark_out_format=json >"$dir"/bench.txt 2>&1
}

targets=(sprdll_bench_report)
[ "$bits" != 32 ] && targets+=(sprdll_bench)
configure_and_build build/bench64
if [ "$bits" != 32 ]; then
  run build/bench64 64-bit
fi
if [ "$bits" != 64 ]; then
  targets=(sprdll_bench)
  configure_and_build build/bench32 -DCMAKE_TOOLCHAIN_FILE=platform/linux/toolchain-i686-linux.cmake
  run build/bench32 32-bit
fi

case $bits in
  64) reports=(build/bench64/bench.json) ;;
  32) reports=(build/bench32/bench.json) ;;
  both) reports=(build/bench64/bench.json build/bench32/bench.json) ;;
esac

if [ ${#markdown[@]} -gt 0 ]; then
  cpu=$(lscpu | sed -n 's/^Model name:[[:space:]]*//p' | head -n1)
  cores=$(nproc)
  echo "Measured $(date -u +%Y-%m-%d) on: $cpu, $cores cores ($(uname -m), one thread)," \
    "$(g++ --version | head -n1), Release build."
  echo
  echo "Command: \`bash scripts/bench.sh --bits $bits --markdown\`"
  echo
fi
build/bench64/bench/sprdll_bench_report "${markdown[@]}" "${reports[@]}"
