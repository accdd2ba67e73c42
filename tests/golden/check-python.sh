#!/usr/bin/env bash
# Runs python_dump.py with the given interpreter (PYTHONPATH holding the
# built module) and compares its output with python-expected.txt, printing
# the first differences; exits 1 on any.
#
# usage: check-python.sh PYTHON
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ $# -ne 1 ]; then
  echo "usage: $0 PYTHON" >&2
  exit 2
fi
actual=$(mktemp "${TMPDIR:-/tmp}/halfplane-golden-python.XXXXXX")
trap 'rm -f "$actual"' EXIT
LC_ALL=C.UTF-8 "$1" "$here/python_dump.py" >"$actual"
if ! cmp -s "$here/python-expected.txt" "$actual"; then
  diff -u --label python-expected.txt --label actual "$here/python-expected.txt" "$actual" | head -n 60 | cut -c1-400 || true
  echo "golden output: the Python module's dump differs from $here/python-expected.txt"
  exit 1
fi
echo "golden output: the Python module's dump matches ($(wc -l <"$actual") lines)"
