#!/usr/bin/env bash
# Installs what is missing, builds, and starts a program.
# Until the windows exist this runs the command-line tool for Arvello, which
# prints the main window's input and output grids.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/cli/halfplane "${1:-arvello}" "${@:2}"
