#!/usr/bin/env bash
# Builds sprdll, sprtool and the gallery demo, and writes the gallery PNG:
# sprites encoded by sprtool from images the demo draws, shown with every
# drawing operation in 5:6:5, 5:5:5 and 32-bit.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh cmake make g++ googletest libgtest-dev pkg-config libspng-dev \
  libcli11-dev nlohmann-json3-dev
cmake -S . -B build/host -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/host -j"$(nproc 2>/dev/null || echo 2)" --target sprdll_demo sprtool
build/host/examples/sprdll_demo "$PWD/build/host/gallery.png"
