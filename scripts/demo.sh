#!/usr/bin/env bash
# Builds sprdll and runs the demo program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh cmake make g++ googletest libgtest-dev
cmake -S . -B build/host -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/host -j"$(nproc 2>/dev/null || echo 2)" --target sprdll_demo
build/host/examples/sprdll_demo
