#!/usr/bin/env bash
# Configures and builds the optimised build in build/.
#   scripts/build.sh                   everything, tests and benchmarks included
#   scripts/build.sh --run TARGET...   only the named targets, without tests and benchmarks
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--run" ]; then
  shift
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DHALFPLANE_TESTS=OFF -DHALFPLANE_BENCHMARKS=OFF
  cmake --build build -j"$(nproc)" --target "$@"
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DHALFPLANE_TESTS=ON -DHALFPLANE_BENCHMARKS=ON
  cmake --build build -j"$(nproc)"
fi
