#!/usr/bin/env bash
# Builds sprdll and runs every test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

HOST_PACKAGES=(cmake make g++ googletest libgtest-dev libbenchmark-dev)
bash scripts/install-deps.sh "${HOST_PACKAGES[@]}"

jobs=$(nproc 2>/dev/null || echo 2)

echo "== 64-bit host suite"
cmake -S . -B build/host -DCMAKE_BUILD_TYPE=Release -DSPRDLL_WERROR=ON >/dev/null
cmake --build build/host -j"$jobs"
(cd build/host && ctest --output-on-failure -j"$jobs")
