#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#
#   scripts/test.sh           the whole run: the optimised build (benchmarks
#                             included, each run once briefly) and its tests,
#                             then one clang build of the window-free code
#                             under AddressSanitizer and
#                             UndefinedBehaviorSanitizer with the libFuzzer
#                             harnesses beside its tests: the tests (any
#                             sanitizer report fails the run), then each
#                             harness for 30 seconds (fuzz/run.sh; a fault
#                             fails the run)
#   scripts/test.sh --quick   the optimised build and its tests only
#
# The GCC build treats every warning as an error. ccache is used when it is
# installed (it is not needed).
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
case "${1:-}" in
  --quick) quick=true ;;
  "") ;;
  *) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
esac

scripts/install-deps.sh --tests

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
jobs=$(nproc)
# Tests spend part of their time waiting for the processes they start.
test_jobs=$((jobs + 1))

stage() { printf '\n== %s (%s)\n' "$1" "$(date +%T)"; }

benchmarks=ON
$quick && benchmarks=OFF
stage "optimised build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DHALFPLANE_TESTS=ON -DHALFPLANE_BENCHMARKS=$benchmarks \
  -DHALFPLANE_WERROR=ON "${launcher[@]}" >/dev/null
cmake --build build -j"$jobs"
stage "optimised tests"
ctest --test-dir build --output-on-failure -j"$test_jobs"
$quick && exit 0

# The window-free code compiled once more with clang, under the sanitizers
# and the fuzzers' coverage: its tests, then the fuzz harnesses.
fuzz_build=$PWD/build-fuzz
stage "sanitizer and fuzzer build (clang)"
cmake -S fuzz -B "$fuzz_build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHALFPLANE_FUZZ_TESTS=ON "${launcher[@]}" >/dev/null
cmake --build "$fuzz_build" -j"$jobs" --target halfplane_tests halfplane_manpage fuzz_number_text fuzz_point_list \
  fuzz_cli fuzz_saved_inputs
stage "sanitizer tests"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir "$fuzz_build" --output-on-failure -j"$test_jobs"

stage "fuzzers"
FUZZ_BUILD_DIR=$fuzz_build fuzz/run.sh 30
stage "done"
