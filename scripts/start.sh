#!/usr/bin/env bash
# Installs what running needs, builds the program and starts it: Arvello by
# default, or the one named (Arvello, Merrow, Ovalization, Tellurin, Ostrel).
# It looks for a display first, so that nothing is built for a window that
# could not open. Without a display, run it under a virtual one:
#   xvfb-run -a -s "-screen 0 1280x1024x24" scripts/start.sh
set -euo pipefail
cd "$(dirname "$0")/.."
programs=(Arvello Merrow Ovalization Tellurin Ostrel)
program="${1:-Arvello}"
known=false
for p in "${programs[@]}"; do [ "$p" = "$program" ] && known=true; done
if ! $known; then
  echo "unknown program '$program' (one of: ${programs[*]})" >&2
  exit 2
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "There is no display to open $program's window on. Start it under a virtual one:" >&2
  echo "  apt-get install xvfb xauth && xvfb-run -a -s \"-screen 0 1280x1024x24\" $0 $program" >&2
  echo "or use the command-line tool: scripts/build.sh --run halfplane && build/cli/halfplane --help" >&2
  exit 1
fi
# Only what running needs: the program itself (no tests, no benchmarks).
scripts/install-deps.sh
scripts/build.sh --run "$program"
exec "build/apps/$program"
