#!/usr/bin/env bash
# Builds sprdll and runs every test suite, each in its own build folder:
#   build/host     64-bit host build: unit tests, conformance runner
#   build/linux32  32-bit Linux build (-m32): unit tests, conformance runner
#   build/sanitize clang with AddressSanitizer, UndefinedBehaviorSanitizer
#                  and LeakSanitizer: unit tests, conformance runner, and a
#                  bounded run of each fuzz target (SPRDLL_FUZZ_SECONDS each)
#   build/win32    32-bit Windows DLL (MinGW-w64), run under wine: export and
#                  import tables, unit tests, conformance runner; the stdcall
#                  DLL is checked the same way in build/win32-stdcall
# Every build runs its unit tests and conformance runner once per routine
# set this processor has (SPRDLL_ISA = scalar, sse2, avx2, avx512), and
# every conformance output must equal tests/conformance/golden.txt byte for
# byte.
#
# As root, each suite installs the Debian packages it lacks. Otherwise a
# suite whose packages are missing is skipped with a one-line reason; under
# CI (CI=true) a skipped suite fails the run. Every build must export exactly
# the 25 functions.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${SPRDLL_JOBS:-$(nproc 2>/dev/null || echo 2)}
ci=0
[ "${CI:-}" = "true" ] && ci=1
complete=(--complete)
def=platform/windows/sprdll.def
skipped=()
conformance_outputs=()
golden=tests/conformance/golden.txt

# The routine sets this processor can run; each one it lacks is named with
# the reason it is skipped.
source scripts/isa-levels.sh

HOST_PACKAGES=(cmake make g++ googletest libgtest-dev libbenchmark-dev libspng-dev libcli11-dev
  nlohmann-json3-dev pkg-config)
LINUX32_PACKAGES=(cmake make gcc-multilib g++-multilib googletest)
WIN32_PACKAGES=(cmake make g++-mingw-w64-i686-posix wine wine32:i386 googletest)
SANITIZE_PACKAGES=(cmake make clang libclang-rt-14-dev googletest)

# Installs a suite's packages, or says in one line why the suite is skipped
# (not root). A failed installation as root stops the run.
ready() {
  local suite=$1 why status=0
  shift
  why=$(bash scripts/install-deps.sh "$@" 2>&1) || status=$?
  case $status in
    0) return 0 ;;
    1) echo "== $suite suite skipped: $(tail -n1 <<<"$why")"
       skipped+=("$suite")
       return 1 ;;
    *) echo "$why"
       echo "== $suite suite: installing its packages failed"
       exit 1 ;;
  esac
}

# Configures and builds one folder; build_targets narrows the build.
build_targets=()
build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release -DSPRDLL_WERROR=ON \
    "$@" >/dev/null
  cmake --build "$dir" -j"$jobs" "${build_targets[@]}"
}

# Runs a build's unit tests and conformance runner once per routine set:
# every_level RUN DIR TESTS RUNNER: RUN runs a program from DIR
# (native_run or wine_run); TESTS may be empty (no unit tests in DIR).
every_level() {
  local run=$1 dir=$2 tests=$3 runner=$4 level
  for level in "${isa_levels[@]}"; do
    echo "-- routine set $level"
    [ -z "$tests" ] || SPRDLL_ISA=$level $run "$dir" "$tests" --gtest_brief=1
    rm -f "$dir/conformance.$level.txt"
    SPRDLL_ISA=$level $run "$dir" "$runner" -o "conformance.$level.txt"
    conformance_outputs+=("$dir/conformance.$level.txt")
  done
}

# Runs a Linux program from the folder it is given.
native_run() {
  local dir=$1
  shift
  (cd "$dir" && "$@" </dev/null)
}

suite_host() {
  echo "== 64-bit host suite"
  build build/host
  (cd build/host && ctest --output-on-failure -j"$jobs")
  bash scripts/check-so-exports.sh "${complete[@]}" build/host/libsprdll.so "$def"
  bash scripts/check-isa-objects.sh build/host
  every_level native_run build/host ./tests/sprdll_tests ./sprdll_conformance
  echo "-- consumers of the installed tree"
  bash tests/consumer/run.sh build/host
}

sanitizer_env=(ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)

# Seeds made by the encoder; one bounded run per target, which must find
# nothing. Prints the executions and what the target counted.
fuzz_bounded() {
  local dir=$1 seconds=${SPRDLL_FUZZ_SECONDS:-60} target log
  rm -rf "$dir/fuzz-seeds" "$dir/fuzz-corpus"
  "$dir/fuzz/sprdll_fuzz_seeds" "$dir/fuzz-seeds"
  for target in bank encoder; do
    log=$dir/fuzz-$target.log
    mkdir -p "$dir/fuzz-corpus/$target"
    echo "-- fuzzing the $target target for $seconds s"
    if ! env "${sanitizer_env[@]}" "$dir/fuzz/sprdll_fuzz_$target" -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$dir/fuzz-$target-" \
        "$dir/fuzz-corpus/$target" "$dir/fuzz-seeds/$target" >"$log" 2>&1; then
      grep -v '# Uses:' "$log" | tail -n 60
      echo "fuzz: the $target target failed (log $log)"
      return 1
    fi
    grep -E '^(stat::number_of_executed_units|bank fuzzer|encoder fuzzer):' "$log"
  done
}

suite_sanitize() {
  echo "== sanitizer and fuzz suite"
  local dir=build/sanitize
  local flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  CC=clang CXX=clang++ build "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSPRDLL_BUILD_BENCHMARKS=OFF -DSPRDLL_BUILD_EXAMPLES=OFF -DSPRDLL_BUILD_FUZZERS=ON \
    "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
    "-DCMAKE_EXE_LINKER_FLAGS=$flags" "-DCMAKE_SHARED_LINKER_FLAGS=$flags"
  (cd "$dir" && env "${sanitizer_env[@]}" ctest --output-on-failure -j"$jobs")
  env "${sanitizer_env[@]}" "$dir/sprdll_conformance" -o "$dir/conformance.txt"
  conformance_outputs+=("$dir/conformance.txt")
  fuzz_bounded "$dir"
}

suite_linux32() {
  echo "== 32-bit Linux suite"
  build build/linux32 -DCMAKE_TOOLCHAIN_FILE=platform/linux/toolchain-i686-linux.cmake \
    -DSPRDLL_BUILD_BENCHMARKS=OFF -DSPRDLL_BUILD_EXAMPLES=OFF
  (cd build/linux32 && ctest --output-on-failure -j"$jobs")
  bash scripts/check-so-exports.sh "${complete[@]}" build/linux32/libsprdll.so "$def"
  bash scripts/check-isa-objects.sh build/linux32
  every_level native_run build/linux32 ./tests/sprdll_tests ./sprdll_conformance
}

# wine_start, wine_stop and wine_run: one wine prefix for the whole suite.
source scripts/wine.sh

suite_win32() {
  echo "== Windows DLL suite"
  local toolchain=-DCMAKE_TOOLCHAIN_FILE=platform/windows/toolchain-i686-mingw.cmake
  build build/win32 "$toolchain" -DSPRDLL_BUILD_BENCHMARKS=OFF -DSPRDLL_BUILD_EXAMPLES=OFF
  bash scripts/check-dll-exports.sh "${complete[@]}" build/win32/sprdll.dll "$def"
  NM=i686-w64-mingw32-nm bash scripts/check-isa-objects.sh build/win32
  echo "-- stdcall DLL"
  build_targets=(--target sprdll sprdll_conformance)
  build build/win32-stdcall "$toolchain" -DSPRDLL_STDCALL=ON -DSPRDLL_BUILD_BENCHMARKS=OFF \
    -DSPRDLL_BUILD_EXAMPLES=OFF
  build_targets=()
  bash scripts/check-dll-exports.sh "${complete[@]}" build/win32-stdcall/sprdll.dll "$def"

  wine_start
  every_level wine_run build/win32 tests/sprdll_tests.exe sprdll_conformance.exe
  every_level wine_run build/win32-stdcall "" sprdll_conformance.exe
  wine_stop
}

# Every build and routine set must have seen the committed results.
compare_conformance() {
  local other
  echo "== conformance ($(tail -n1 "$golden") in each build and routine set)"
  for other in "${conformance_outputs[@]}"; do
    if ! cmp -s "$golden" "$other"; then
      diff -u "$golden" "$other" | head -n 40
      echo "conformance: $other differs from $golden"
      return 1
    fi
    echo "conformance: $other = $golden"
  done
}

timed() {
  local started=$SECONDS
  "$@"
  echo "-- done in $((SECONDS - started)) s"
}

if ready "64-bit host" "${HOST_PACKAGES[@]}"; then timed suite_host; fi
if ready "sanitizer" "${SANITIZE_PACKAGES[@]}"; then timed suite_sanitize; fi
if ready "32-bit Linux" "${LINUX32_PACKAGES[@]}"; then timed suite_linux32; fi
if ready "Windows DLL" "${WIN32_PACKAGES[@]}"; then timed suite_win32; fi
compare_conformance

if [ ${#skipped[@]} -ne 0 ]; then
  if [ $ci -eq 1 ]; then
    echo "FAILED under CI: skipped suites: ${skipped[*]}"
    exit 1
  fi
  echo "passed, with skipped suites: ${skipped[*]}"
else
  echo "all suites passed"
fi
