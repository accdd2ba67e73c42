#!/usr/bin/env bash
# Installs what running needs, builds the program and halfplane, and starts
# the program: Arvello by default,
# or the one named (Arvello, Merrow, Ovalization, Tellurin, Ostrel).
# Without a display, run it under a virtual one:
#   xvfb-run -a -s "-screen 0 1280x1024x24" scripts/start.sh
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-Arvello}"
if [ ! -f "apps/$program/main.cpp" ]; then
  echo "unknown program '$program' (one of: $(cd apps && ls -d */ | grep -v '^shell/' | tr -d / | tr '\n' ' '))" >&2
  exit 2
fi
# Only what running needs: the program and the command-line tool.
scripts/install-deps.sh
scripts/build.sh --run "$program" halfplane
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "There is no display. Start the program under a virtual one:" >&2
  echo "  apt-get install xvfb xauth && xvfb-run -a -s \"-screen 0 1280x1024x24\" $0 $program" >&2
  echo "or use the command-line tool: build/cli/halfplane --help" >&2
  exit 1
fi
exec "build/apps/$program"
