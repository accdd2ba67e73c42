#!/usr/bin/env bash
# Installs the build into a temporary prefix (cmake --install) and checks the
# tree: exactly the six programs, a menu entry, an icon and a manual page per
# windowed program that point at what is installed, the manual page of
# halfplane, and the installed halfplane answering --version and a
# computation; with a PYTHON_DIR (relative to the prefix) also the Python
# package there, which Debian's /usr/bin/python3 imports and computes with.
#
# usage: check-install.sh BUILD_DIR VERSION [PYTHON_DIR]
set -euo pipefail
build=$1
version=$2
python_dir=${3:-}
prefix=$(mktemp -d "${TMPDIR:-/tmp}/halfplane-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

programs=(Arvello Merrow Ovalization Tellurin Ostrel)
expected=(bin/halfplane share/man/man1/halfplane.1)
for p in "${programs[@]}"; do
  n=$(echo "$p" | tr '[:upper:]' '[:lower:]')
  expected+=("bin/$p" "share/applications/halfplane-$n.desktop" "share/icons/hicolor/scalable/apps/halfplane-$n.svg"
    "share/man/man1/$p.1")
done
if [ -n "$python_dir" ]; then
  module=$(cd "$prefix" && ls "$python_dir"/halfplane/_halfplane*.so 2>/dev/null | head -n 1)
  [ -n "$module" ] || fail "no compiled module in $python_dir/halfplane"
  expected+=("$module" "$python_dir/halfplane/__init__.py" "$python_dir/halfplane/__init__.pyi"
    "$python_dir/halfplane/py.typed")
fi
actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$actual" = "$wanted" ] || fail "installed tree differs:
$(diff <(echo "$wanted") <(echo "$actual") || true)"

for f in bin/halfplane "${programs[@]/#/bin/}"; do
  [ -x "$prefix/$f" ] || fail "$f is not executable"
done

for p in "${programs[@]}"; do
  n=$(echo "$p" | tr '[:upper:]' '[:lower:]')
  d="$prefix/share/applications/halfplane-$n.desktop"
  [ "$(head -n 1 "$d")" = "[Desktop Entry]" ] || fail "$d: no [Desktop Entry] group"
  for key in "Type=Application" "Name=$p" "Exec=$p" "Icon=halfplane-$n" "Terminal=false"; do
    grep -qx "$key" "$d" || fail "$d: no line $key"
  done
  grep -q '^Comment=.' "$d" || fail "$d: no Comment"
  grep -q '^Categories=.*;$' "$d" || fail "$d: Categories must end with ;"
  # desktop-file-validate exits 0 on a hint (two main categories, say): a
  # hint fails here too.
  if command -v desktop-file-validate >/dev/null; then
    hints=$(desktop-file-validate "$d" 2>&1) || fail "$d: not valid: $hints"
    [ -z "$hints" ] || fail "$d: $hints"
  fi
  s="$prefix/share/icons/hicolor/scalable/apps/halfplane-$n.svg"
  grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$s" || fail "$s: no SVG root"
  [ "$(tail -n 1 "$s")" = "</svg>" ] || fail "$s: not closed"
done

for p in "${programs[@]}"; do
  m="$prefix/share/man/man1/$p.1"
  grep -qx ".B $p" "$m" || fail "$m: does not name $p"
  if command -v groff >/dev/null; then
    groff -man -Tutf8 -ww -z "$m" 2>&1 | grep . && fail "$m: groff warns"
  fi
done

man="$prefix/share/man/man1/halfplane.1"
[ "$(head -n 1 "$man")" = ".TH HALFPLANE 1 \"\" \"halfplane $version\" \"User Commands\"" ] || fail "$man: bad .TH line"
for section in NAME SYNOPSIS DESCRIPTION; do grep -qx ".SH $section" "$man" || fail "$man: no $section"; done
# Every usage line of --help is in the synopsis.
"$prefix/bin/halfplane" --help | sed -n '2,/^$/p' | sed '/^$/d; s/^  //; s/-/\\-/g' | while IFS= read -r line; do
  grep -qxF -- "$line" "$man" || fail "$man: usage line missing: $line"
done
if command -v groff >/dev/null; then
  groff -man -Tutf8 -ww -z "$man" 2>&1 | grep . && fail "$man: groff warns"
fi

[ "$("$prefix/bin/halfplane" --version)" = "halfplane $version" ] || fail "halfplane --version"
"$prefix/bin/halfplane" arvello xh=1 yh=-1 | grep -q '^ux/h' || fail "the installed halfplane does not compute"
if [ -n "$python_dir" ]; then
  PYTHONPATH="$prefix/$python_dir" /usr/bin/python3 -c 'import halfplane; print(halfplane.Arvello().at(1.0, -1.0)["uy"])' |
    grep -q '^-0\.0065' || fail "the installed Python module does not compute"
fi
echo "installed tree in a temporary prefix: ${#expected[@]} files as expected"
