#!/usr/bin/env bash
# Sets up (when needed), builds and runs every test: the native tests built
# with GCC (build/) and with Clang (build-clang/), then the browser version
# played in headless chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
CXX=clang++ scripts/setup.sh build-clang
for build in build build-clang; do
  echo "== tests built in $build"
  (cd "$build" && ctest --output-on-failure -j "$(nproc)")
done
echo "== the browser version"
scripts/web.sh test
