#!/usr/bin/env bash
# Sets up (when needed), builds and runs every test: the native tests built
# with GCC (build/), with Clang (build-clang/) and for an 8 by 8 board
# (build-side8/), then the browser version played in chromium, Firefox and
# WebKit.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
CXX=clang++ scripts/setup.sh build-clang
scripts/setup.sh build-side8 -DTESSARUNE_BOARD_SIDE=8 -DTESSARUNE_BUILD_BENCH=OFF
for build in build build-clang build-side8; do
  echo "== tests built in $build"
  (cd "$build" && ctest --output-on-failure -j "$(nproc)")
done
echo "== the browser version"
scripts/web.sh test
