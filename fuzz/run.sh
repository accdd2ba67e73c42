#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang++ (their own CMake project, in
# build-fuzz/ unless FUZZ_BUILD_DIR says otherwise) and runs each for
# SECONDS (30 by default), starting from the seeds in corpus/. New inputs go
# to a scratch corpus that is thrown away; a fault leaves its input in the
# build folder (artifacts/) and fails the run.
#
# usage: fuzz/run.sh [SECONDS] [HARNESS...]   (harnesses: number_text point_list cli saved_inputs)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
seconds=${1:-30}
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(number_text point_list cli saved_inputs)
build=${FUZZ_BUILD_DIR:-$here/../build-fuzz}

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${harnesses[@]/#/fuzz_}" >/dev/null

mkdir -p "$build/artifacts"
status=0
for h in "${harnesses[@]}"; do
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/halfplane-corpus-$h.XXXXXX")
  log="$build/fuzz_$h.log"
  options=(-max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -print_final_stats=1
           -artifact_prefix="$build/artifacts/$h-")
  [ -f "$here/$h.dict" ] && options+=(-dict="$here/$h.dict")
  if "$build/fuzz_$h" "${options[@]}" "$scratch" "$here/corpus/$h" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    echo "fuzz $h: ${runs:-?} runs in ${seconds} s, no fault"
  else
    echo "fuzz $h: FAULT (input in $build/artifacts/, log $log):"
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" | head -n 20 || tail -n 40 "$log"
    status=1
  fi
  rm -rf "$scratch"
done
exit $status
