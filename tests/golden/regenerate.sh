#!/usr/bin/env bash
# Replaces expected/ with the outputs of the commands of commands.txt as the
# given halfplane (by default build/cli/halfplane) writes them now.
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
