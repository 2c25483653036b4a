#!/usr/bin/env bash
# Builds sprdll and runs every test suite, each in its own build folder:
#   build/host     64-bit host build: unit tests, conformance runner
#   build/linux32  32-bit Linux build (-m32): unit tests, conformance runner
#   build/win32    32-bit Windows DLL (MinGW-w64), run under wine: export and
#                  import tables, unit tests, conformance runner; the stdcall
#                  DLL is checked the same way in build/win32-stdcall
# The conformance outputs of all builds must be identical byte for byte.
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

HOST_PACKAGES=(cmake make g++ googletest libgtest-dev libbenchmark-dev libspng-dev libcli11-dev
  nlohmann-json3-dev pkg-config)
LINUX32_PACKAGES=(cmake make gcc-multilib g++-multilib googletest)
WIN32_PACKAGES=(cmake make g++-mingw-w64-i686-posix wine wine32:i386 googletest)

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

suite_host() {
  echo "== 64-bit host suite"
  build build/host
  (cd build/host && ctest --output-on-failure -j"$jobs")
  bash scripts/check-so-exports.sh "${complete[@]}" build/host/libsprdll.so "$def"
  build/host/sprdll_conformance -o build/host/conformance.txt
  conformance_outputs+=(build/host/conformance.txt)
  echo "-- consumers of the installed tree"
  bash tests/consumer/run.sh build/host
}

suite_linux32() {
  echo "== 32-bit Linux suite"
  build build/linux32 -DCMAKE_TOOLCHAIN_FILE=platform/linux/toolchain-i686-linux.cmake \
    -DSPRDLL_BUILD_BENCHMARKS=OFF -DSPRDLL_BUILD_EXAMPLES=OFF
  (cd build/linux32 && ctest --output-on-failure -j"$jobs")
  bash scripts/check-so-exports.sh "${complete[@]}" build/linux32/libsprdll.so "$def"
  build/linux32/sprdll_conformance -o build/linux32/conformance.txt
  conformance_outputs+=(build/linux32/conformance.txt)
}

# One wine prefix and one wineserver for the whole Windows suite, headless
# and without questions: no display, no Mono or Gecko installers, no menus.
wine_start() {
  wine_dir=$(mktemp -d)
  export WINEPREFIX=$wine_dir/prefix WINEARCH=win32 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  unset DISPLAY WAYLAND_DISPLAY
  mkdir -p "$WINEPREFIX"
  trap wine_stop EXIT
  local started=$SECONDS
  # Persistent, but not forever: it leaves a minute after the last program
  # even if this script is killed before it can stop it.
  wineserver -p60
  if ! timeout 300 wineboot -i </dev/null >"$wine_dir/boot.log" 2>&1; then
    cat "$wine_dir/boot.log"
    echo "wine: the prefix could not be created"
    return 1
  fi
  echo "wine prefix ready in $((SECONDS - started)) s"
}

wine_stop() {
  [ -n "${wine_dir:-}" ] || return 0
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  rm -rf "$wine_dir"
  wine_dir=
}

# Runs a Windows program from its own folder, where it finds sprdll.dll.
wine_run() {
  local dir=$1
  shift
  (cd "$dir" && timeout 600 wine "$@" </dev/null)
}

suite_win32() {
  echo "== Windows DLL suite"
  local toolchain=-DCMAKE_TOOLCHAIN_FILE=platform/windows/toolchain-i686-mingw.cmake
  build build/win32 "$toolchain" -DSPRDLL_BUILD_BENCHMARKS=OFF -DSPRDLL_BUILD_EXAMPLES=OFF
  bash scripts/check-dll-exports.sh "${complete[@]}" build/win32/sprdll.dll "$def"
  echo "-- stdcall DLL"
  build_targets=(--target sprdll sprdll_conformance)
  build build/win32-stdcall "$toolchain" -DSPRDLL_STDCALL=ON -DSPRDLL_BUILD_BENCHMARKS=OFF \
    -DSPRDLL_BUILD_EXAMPLES=OFF
  build_targets=()
  bash scripts/check-dll-exports.sh "${complete[@]}" build/win32-stdcall/sprdll.dll "$def"

  wine_start
  wine_run build/win32/tests sprdll_tests.exe --gtest_brief=1
  local dir
  for dir in build/win32 build/win32-stdcall; do
    rm -f "$dir/conformance.txt"
    wine_run "$dir" sprdll_conformance.exe -o conformance.txt
    conformance_outputs+=("$dir/conformance.txt")
  done
  wine_stop
}

# Every build must have seen the same results.
compare_conformance() {
  [ ${#conformance_outputs[@]} -ge 2 ] || return 0
  local first=${conformance_outputs[0]} other
  echo "== conformance ($(tail -n1 "$first") in each build)"
  for other in "${conformance_outputs[@]:1}"; do
    if ! cmp -s "$first" "$other"; then
      diff -u "$first" "$other" | head -n 40
      echo "conformance: $other differs from $first"
      return 1
    fi
    echo "conformance: $other = $first"
  done
}

timed() {
  local started=$SECONDS
  "$@"
  echo "-- done in $((SECONDS - started)) s"
}

if ready "64-bit host" "${HOST_PACKAGES[@]}"; then timed suite_host; fi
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
