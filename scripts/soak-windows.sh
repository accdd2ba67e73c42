#!/usr/bin/env bash
# The window tests under load: every test labelled `windows` (at both pixel
# ratios), ROUNDS times in a row with `ctest -j3`, while a CPU hog runs on
# every core. Stops at the first failing round and prints its log; prints
# the time taken. Needs a build with the tests (scripts/test.sh --quick).
#
# usage: scripts/soak-windows.sh [ROUNDS]   (20 by default; 5 before a
#        submission that touches a window)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-20}
build=${BUILD_DIR:-build}
if [ ! -x "$build/tests/halfplane_qt_tests" ]; then
  echo "$0: no $build/tests/halfplane_qt_tests; run scripts/test.sh --quick first" >&2
  exit 2
fi

hogs=()
stop_hogs() { [ ${#hogs[@]} -eq 0 ] || kill "${hogs[@]}" 2>/dev/null || true; }
trap stop_hogs EXIT
for _ in $(seq "$(nproc)"); do
  sha256sum /dev/zero &
  hogs+=($!)
done

log=$(mktemp "${TMPDIR:-/tmp}/halfplane-soak.XXXXXX")
start=$(date +%s)
for round in $(seq "$rounds"); do
  if ! ctest --test-dir "$build" -L windows -j3 --output-on-failure >"$log" 2>&1; then
    cat "$log"
    echo "soak: round $round of $rounds failed after $(($(date +%s) - start)) s (log above)"
    exit 1
  fi
  echo "soak: round $round of $rounds passed ($(($(date +%s) - start)) s so far)"
done
rm -f "$log"
echo "soak: $rounds rounds passed in $(($(date +%s) - start)) s beside $(nproc) CPU hogs"
