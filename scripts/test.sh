#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first the
# optimised build, then the window-free code again under AddressSanitizer and
# UndefinedBehaviorSanitizer (any sanitizer report fails the run), then each
# libFuzzer harness for 30 seconds (fuzz/run.sh; a fault fails the run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DHALFPLANE_SANITIZE=ON -DHALFPLANE_BENCHMARKS=OFF -DHALFPLANE_QT=OFF
cmake --build build-sanitize -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"

fuzz/run.sh 30
