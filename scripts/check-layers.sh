#!/usr/bin/env bash
# Fails when a source file includes a header of a higher layer. The layers,
# lowest first (a file may include its own layer and the ones below it):
#
#   10 model/            the state record, parameters, mapping, number texts
#   20 kernels/          the series solutions behind FieldSolver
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

rank_of() {
  case "$1" in
    model/*) echo 10 ;;
    kernels/*) echo 20 ;;
    output/*) echo 30 ;;
    shell/logic/*) echo 32 ;;
    views/*/logic/*) echo 34 ;;
    programs/*) echo 40 ;;
    widgets/*) echo 50 ;;
    shell/window/*|views/*/window/*) echo 60 ;;
    apps/*|cli/*) echo 70 ;;
    *) echo "" ;;
  esac
}

status=0
while IFS= read -r file; do
  [ -f "$file" ] || continue
  own=$(rank_of "$file")
  [ -n "$own" ] || continue
  while IFS= read -r line; do
    header=${line#*\"}
    header=${header%%\"*}
    theirs=$(rank_of "$header")
    if [ -n "$theirs" ] && [ "$theirs" -gt "$own" ]; then
      echo "$file includes $header, a higher layer ($theirs above $own)" >&2
      status=1
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' '*.inl')

# Only the registry knows the programs by their identifier: the layers below
# it receive a program's records, and the windows are handed them.
while IFS= read -r file; do
  [ -f "$file" ] || continue
  case "$file" in programs/Registry.*|apps/*|cli/*) continue ;; esac
  if grep -nE 'ProgramId::|static_cast<(int|std::size_t)>\((id|program)\)' "$file" >&2; then
    echo "$file: names a program by its identifier outside the registry" >&2
    status=1
  fi
done < <(git ls-files --cached --others --exclude-standard -- 'model/*' 'kernels/*' 'output/*' 'shell/*' 'views/*' 'programs/*' 'widgets/*')

if [ "$status" -eq 0 ]; then echo "layers: no include points up a layer, no program named outside the registry"; fi
exit "$status"
