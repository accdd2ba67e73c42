#!/usr/bin/env bash
# Runs the commands of commands.txt with the given halfplane and compares
# what they produce with expected/, byte for byte in the stored form (see
# produce.sh). Prints the first differences and exits 1 on any.
#
# usage: check.sh PATH-TO-HALFPLANE
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ $# -ne 1 ]; then
  echo "usage: $0 PATH-TO-HALFPLANE" >&2
  exit 2
fi
expected="$here/expected"
if [ ! -d "$expected" ]; then
  echo "$0: no $expected; run regenerate.sh first" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/halfplane-golden-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
actual="$work/actual"

"$here/produce.sh" "$1" "$actual"

list() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }
list "$expected" >"$work/expected.list"
list "$actual" >"$work/actual.list"

# Every stored file is text: a file on one side only is shown against an
# empty one (an empty stdout or stderr is not stored).
problems=0
max_shown=5
while IFS= read -r f; do
  old="$expected/$f" new="$actual/$f"
  [ -e "$old" ] || old=/dev/null
  [ -e "$new" ] || new=/dev/null
  cmp -s "$old" "$new" && continue
  problems=$((problems + 1))
  if [ "$problems" -le "$max_shown" ]; then
    diff -u --label "expected/$f" --label "actual/$f" "$old" "$new" | head -n 40 || true
  else
    echo "also differs: $f"
  fi
done < <(LC_ALL=C sort -u "$work/expected.list" "$work/actual.list")

if [ "$problems" -ne 0 ]; then
  echo "golden output: $problems file(s) differ from $expected;" \
       "the command of each id is in $here/commands.txt"
  exit 1
fi
echo "golden output: all $(wc -l <"$work/expected.list") stored files match"
