#!/usr/bin/env bash
# Runs the comparison benchmark (sprdll against SDL2, Allegro 4 and the
# memcpy and palette-loop bounds) and prints the ratio tables.
#
#   bash scripts/bench.sh [--bits 64|32|both] [--markdown | --write-doc]
#                         [--min-time SECONDS] [--runs N] [--no-run]
#
# --bits      which builds to run: the 64-bit host build (build/bench64), the
#             -m32 build against the i386 peers (build/bench32), or both
#             (the default; adds the 32-bit / 64-bit ratios).
# --markdown  print the tables as markdown, with the machine and the
#             command, ready for docs/performance.md.
# --write-doc put that markdown into docs/performance.md, between its
#             "bench tables" markers (the text around them stays).
# --min-time  Google Benchmark's minimum time per repetition (default 0.02;
#             three repetitions, the median counts).
# --runs      run each build N times, the builds taking turns (default 1);
#             each row counts at the fastest of its N medians, as other work
#             on a shared machine only ever slows a row down.
# --no-run    report on the JSON of the last runs instead of running again.
# As root it installs the packages it needs, as scripts/install-deps.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."

bits=both
markdown=()
write_doc=
doc=docs/performance.md
begin_marker='<!-- bench tables: begin -->'
end_marker='<!-- bench tables: end -->'
min_time=0.02
runs=1
no_run=
while [ $# -gt 0 ]; do
  case $1 in
    --bits) bits=${2:?--bits needs 64, 32 or both}; shift 2 ;;
    --markdown) markdown=(--markdown); shift ;;
    --write-doc) markdown=(--markdown); write_doc=1; shift ;;
    --min-time) min_time=${2:?--min-time needs seconds}; shift 2 ;;
    --runs) runs=${2:?--runs needs a count}; shift 2 ;;
    --no-run) no_run=1; shift ;;
    *) echo "bench.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
case $bits in
  64|32|both) ;;
  *) echo "bench.sh: --bits must be 64, 32 or both, not '$bits'" >&2; exit 2 ;;
esac
if ! [[ $runs =~ ^[1-9][0-9]?$ ]]; then
  echo "bench.sh: --runs must be a count from 1 to 99, not '$runs'" >&2
  exit 2
fi
if [ -n "$write_doc" ] &&
   { ! grep -qxF "$begin_marker" "$doc" || ! grep -qxF "$end_marker" "$doc"; }; then
  echo "bench.sh: $doc lacks the lines '$begin_marker' and '$end_marker'" >&2
  exit 1
fi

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
    -DSPRDLL_BUILD_TESTS=OFF -DSPRDLL_BUILD_EXAMPLES=OFF -DSPRDLL_BUILD_TOOLS=OFF "$@" >/dev/null
  cmake --build "$dir" -j"$jobs" --target "${targets[@]}" >/dev/null
}

# The JSON of run k (1 ..) of a build.
json_of() {
  if [ "$2" -eq 1 ]; then echo "$1/bench.json"; else echo "$1/bench.$2.json"; fi
}

# Run k: the comparison rows only (the rows of bench_draw.cpp run with the
# binary's default filter), JSON for the report, the console log beside.
run() {
  local dir=$1 label=$2 k=$3
  local out
  out=$(json_of "$dir" "$k")
  if [ -n "$no_run" ]; then
    [ -f "$out" ] || { echo "bench.sh: no $out to report on" >&2; exit 1; }
    return 0
  fi
  echo "== running the $label benchmark, run $k of $runs (about 2 minutes); log in $dir/bench.txt" >&2
  "$dir"/bench/sprdll_bench --benchmark_filter='^(ours|peer|bound)/' \
    --benchmark_min_time="$min_time" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$out" --benchmark_out_format=json >"$dir"/bench.txt 2>&1
}

targets=(sprdll_bench_report)
[ "$bits" != 32 ] && targets+=(sprdll_bench)
configure_and_build build/bench64
if [ "$bits" != 64 ]; then
  targets=(sprdll_bench)
  configure_and_build build/bench32 -DCMAKE_TOOLCHAIN_FILE=platform/linux/toolchain-i686-linux.cmake
fi
for k in $(seq "$runs"); do
  if [ "$bits" != 32 ]; then run build/bench64 64-bit "$k"; fi
  if [ "$bits" != 64 ]; then run build/bench32 32-bit "$k"; fi
done

# A build's runs, comma-separated, for the report.
runs_of() {
  local list k
  list=$(json_of "$1" 1)
  for k in $(seq 2 "$runs"); do list+=",$(json_of "$1" "$k")"; done
  echo "$list"
}
case $bits in
  64) reports=("$(runs_of build/bench64)") ;;
  32) reports=("$(runs_of build/bench32)") ;;
  both) reports=("$(runs_of build/bench64)" "$(runs_of build/bench32)") ;;
esac

report() {
  if [ ${#markdown[@]} -gt 0 ]; then
    local cpu
    cpu=$(lscpu | sed -n 's/^Model name:[[:space:]]*//p' | head -n1)
    local sets
    sets=$(grep -m1 '^flags' /proc/cpuinfo | tr ' ' '\n' |
           grep -xE 'sse2|avx2|avx512bw|avx512vbmi' | paste -sd' ' -)
    echo "Measured $(date -u +%Y-%m-%d) on: $cpu, $(nproc) cores ($(uname -m), one thread;" \
      "instruction sets: $sets), $(g++ --version | head -n1), Release build."
    echo
    local more=
    [ "$runs" -gt 1 ] && more=" --runs $runs"
    echo "Command: \`bash scripts/bench.sh --bits $bits$more --write-doc\`"
    echo
  fi
  build/bench64/bench/sprdll_bench_report "${markdown[@]}" "${reports[@]}"
}

if [ -z "$write_doc" ]; then
  report
  exit 0
fi
tables=$(mktemp)
updated=$(mktemp)
trap 'rm -f "$tables" "$updated"' EXIT
report >"$tables"
awk -v tables="$tables" -v begin="$begin_marker" -v end="$end_marker" '
  $0 == begin { print; while ((getline line < tables) > 0) print line; skipping = 1; next }
  $0 == end { skipping = 0 }
  !skipping { print }' "$doc" >"$updated"
cp "$updated" "$doc"
echo "== $doc: tables replaced" >&2
