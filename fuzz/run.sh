#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang++ (their own CMake project, in
# build-fuzz/ unless FUZZ_BUILD_DIR says otherwise) and runs each for
# SECONDS (30 by default), as many at once as there are cores (FUZZ_JOBS
# says otherwise), starting from the seeds in corpus/. New inputs go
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
# An absolute path: the cli harness works in a folder of its own, where a
# relative artifact prefix would point nowhere.
build=$(cd "$build" && pwd)

mkdir -p "$build/artifacts"

# One harness: its run, then its line of the report in $build/fuzz_$h.result
# (the status is read from that line).
fuzz_one() {
  local h=$1 scratch log
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/halfplane-corpus-$h.XXXXXX")
  log="$build/fuzz_$h.log"
  local options=(-max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -print_final_stats=1
                 -artifact_prefix="$build/artifacts/$h-")
  [ -f "$here/$h.dict" ] && options+=(-dict="$here/$h.dict")
  if "$build/fuzz_$h" "${options[@]}" "$scratch" "$here/corpus/$h" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    echo "fuzz $h: ${runs:-?} runs in ${seconds} s, no fault" >"$build/fuzz_$h.result"
  else
    { echo "fuzz $h: FAULT (input in $build/artifacts/, log $log):"
      grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" | head -n 20 || tail -n 40 "$log"
      # Where it failed (the frames in our own code) and the input itself,
      # so that a fault in a CI log can be reproduced without its artifact.
      grep -E "^ +#[0-9]+ .* in (LLVMFuzzerTestOneInput|halfplane::)" "$log" | head -n 8 || true
      grep -E "^Base64: " "$log" | cut -c1-4000 | head -n 1 || true
    } >"$build/fuzz_$h.result"
  fi
  rm -rf "$scratch"
}

# The harnesses run side by side, one per core (each is single-threaded), so
# that the whole run takes about SECONDS times the harnesses per core.
jobs=${FUZZ_JOBS:-$(nproc)}
for h in "${harnesses[@]}"; do
  rm -f "$build/fuzz_$h.result"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzz_one "$h" &
done
wait
status=0
for h in "${harnesses[@]}"; do
  if [ -f "$build/fuzz_$h.result" ]; then cat "$build/fuzz_$h.result"; else echo "fuzz $h: no result"; fi
  grep -q "no fault" "$build/fuzz_$h.result" 2>/dev/null || status=1
done
exit $status
