#!/usr/bin/env bash
# Installs a build into a fresh prefix and builds the two consumers against
# it, through find_package and through pkg-config; both draw the bank the
# encoder consumer writes.
#   tests/consumer/run.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
# The red opaque pixel, then the half-covered edge over black: red 16.
want="F800 8000"

cmake -S "$here" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
  >/dev/null
cmake --build "$work/cmake" >/dev/null
"$work/cmake/make_bank" "$work/bank.spr"
got=$("$work/cmake/draw_bank" "$work/bank.spr")
[ "$got" = "$want" ] || { echo "consumer (CMake): got '$got', want '$want'"; exit 1; }
echo "consumer (CMake): $got"

libdir=$(dirname "$(find "$prefix" -name sprdll.pc)")
export PKG_CONFIG_PATH=$libdir
cc -std=c99 -Wall -Werror "$here/draw_bank.c" $(pkg-config --cflags --libs sprdll) \
  -Wl,-rpath,"$(pkg-config --variable=libdir sprdll)" -o "$work/draw_bank_pc"
got=$("$work/draw_bank_pc" "$work/bank.spr")
[ "$got" = "$want" ] || { echo "consumer (pkg-config): got '$got', want '$want'"; exit 1; }
echo "consumer (pkg-config): $got"
