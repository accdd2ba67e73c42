#!/usr/bin/env bash
# Replaces expected/ with the outputs of the commands of commands.txt as the
# given halfplane (by default build/cli/halfplane) writes them now.
#
# With the Python module built beside it (build/python), python-expected.txt
# too: what python_dump.py writes with Debian's interpreter.
#
# usage: regenerate.sh [PATH-TO-HALFPLANE]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
hp=${1:-$here/../../build/cli/halfplane}

work=$(mktemp -d "${TMPDIR:-/tmp}/halfplane-golden-regenerate.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$here/produce.sh" "$hp" "$work/expected"
rm -rf "$here/expected"
cp -R "$work/expected" "$here/expected"
echo "wrote $here/expected ($(du -sh "$here/expected" | cut -f1))"

module=$(cd "$(dirname "$hp")/.." && pwd)/python
if [ -d "$module/halfplane" ]; then
  PYTHONPATH=$module LC_ALL=C.UTF-8 /usr/bin/python3 "$here/python_dump.py" >"$work/python-expected.txt"
  cp "$work/python-expected.txt" "$here/python-expected.txt"
  echo "wrote $here/python-expected.txt"
else
  echo "no Python module in $module: python-expected.txt left as it is"
fi
