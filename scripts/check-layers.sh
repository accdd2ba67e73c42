#!/usr/bin/env bash
# Fails when a source file includes a header of a higher layer. The layers,
# lowest first (a file may include its own layer and the ones below it):
#
#   10 model/            the state record, parameters, mapping, number texts
#   20 kernels/          the series solutions behind FieldSolver
#   25 evaluation/       values of points in the run's units (--points, Python)
#   30 output/           drawing surfaces, PiCTeX writer, file names (output/qt: their Qt adapters)
#   32 shell/logic/      the main window's rules and the session, without a window
#   34 views/*/logic/    tables, curves and figures, without a window
#   40 programs/         each program's home and the registry
#   50 widgets/          the shared Qt widgets
#   60 shell/window/, views/*/window/   the windows
#   70 apps/, cli/       the programs' start-up and the command-line tool
#
# Tests and benchmarks sit above all of them and are not checked.
set -euo pipefail
cd "$(dirname "$0")/.."

# One pass of awk over every include line (a process per line was slow).
# rank() gives a path's layer, 0 outside the layers.
status=0
git ls-files -z --cached --others --exclude-standard -- '*.h' '*.cpp' '*.inl' |
  xargs -0 grep -sHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' >"${TMPDIR:-/tmp}/layers.$$" || true
awk '
  function rank(p) {
    if (p ~ /^model\//) return 10
    if (p ~ /^kernels\//) return 20
    if (p ~ /^evaluation\//) return 25
    if (p ~ /^output\//) return 30
    if (p ~ /^shell\/logic\//) return 32
    if (p ~ /^views\/[^\/]+\/logic\//) return 34
    if (p ~ /^programs\//) return 40
    if (p ~ /^widgets\//) return 50
    if (p ~ /^shell\/window\// || p ~ /^views\/[^\/]+\/window\//) return 60
    if (p ~ /^(apps|cli)\//) return 70
    return 0
  }
  {
    colon = index($0, ":")
    file = substr($0, 1, colon - 1)
    line = substr($0, colon + 1)
    if (!match(line, /"[^"]*"/)) next
    header = substr(line, RSTART + 1, RLENGTH - 2)
    own = rank(file); theirs = rank(header)
    if (own && theirs > own) {
      printf "%s includes %s, a higher layer (%d above %d)\n", file, header, theirs, own > "/dev/stderr"
      bad = 1
    }
  }
  END { exit bad }
' "${TMPDIR:-/tmp}/layers.$$" || status=1
rm -f "${TMPDIR:-/tmp}/layers.$$"

# Only the registry knows the programs by their identifier: the layers below
# it receive a program's records, and the windows are handed them.
while IFS= read -r file; do
  [ -f "$file" ] || continue
  case "$file" in programs/Registry.*|apps/*|cli/*) continue ;; esac
  if grep -nE 'ProgramId::|static_cast<(int|std::size_t)>\((id|program)\)' "$file" >&2; then
    echo "$file: names a program by its identifier outside the registry" >&2
    status=1
  fi
done < <(git ls-files --cached --others --exclude-standard -- 'model/*' 'kernels/*' 'evaluation/*' 'output/*' 'shell/*' 'views/*' 'programs/*' 'widgets/*')

# The Python module stands beside the command line, not on it: both reach
# the same code below them.
if git ls-files -z --cached --others --exclude-standard -- 'python/*.cpp' 'python/*.h' |
   xargs -0 -r grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"cli/' >&2; then
  echo "the Python module includes a header of cli/" >&2
  status=1
fi

if [ "$status" -eq 0 ]; then
  echo "layers: no include points up a layer, no program named outside the registry, no cli/ header in python/"
fi
exit "$status"
