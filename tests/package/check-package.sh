#!/usr/bin/env bash
# Builds the Debian package from a build folder (cpack -G DEB) into a
# temporary folder and checks it without installing it: its control fields
# and its file list (dpkg-deb --info, --contents), lintian's verdict (no
# error; warnings are printed), then the package unpacked with dpkg-deb -x:
# the unpacked halfplane answers --version and writes a figure, and Debian's
# python3 imports the unpacked module and computes with it.
#
# usage: check-package.sh BUILD_DIR VERSION WITH_PYTHON(ON|OFF)
set -euo pipefail
build=$1
version=$2
with_python=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/halfplane-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb="$work/halfplane_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work")"

info=$(dpkg-deb --info "$deb")
for field in "Package: halfplane" "Version: $version" "Section: science" "Priority: optional" \
  "Architecture: $(dpkg --print-architecture)"; do
  grep -qx " $field" <<<"$info" || fail "control has no '$field':
$info"
done
grep -q '^ Maintainer: .* <.*@.*>$' <<<"$info" || fail "no maintainer with an address"
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
# By hand: what dpkg-shlibdeps cannot see. From dpkg-shlibdeps: the libraries.
for dep in "python3 (>= 3.11)" "python3 (<< 3.12)" python3-numpy "libqt6widgets6 (" "libqt6printsupport6 (" \
  "libqt6svg6 (" "libtbb12 (" "libstdc++6 ("; do
  grep -qF "$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
done

files=$(dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v '/$' | sed 's|^\./||' | sort)
expected=(usr/bin/halfplane usr/share/man/man1/halfplane.1.gz usr/share/doc/halfplane/copyright
  usr/share/doc/halfplane/changelog.gz)
for p in Arvello Merrow Ovalization Tellurin Ostrel; do
  n=$(tr '[:upper:]' '[:lower:]' <<<"$p")
  expected+=("usr/bin/$p" "usr/share/applications/halfplane-$n.desktop"
    "usr/share/icons/hicolor/scalable/apps/halfplane-$n.svg" "usr/share/man/man1/$p.1.gz")
done
for f in "${expected[@]}"; do
  grep -qx "$f" <<<"$files" || fail "the package lacks $f"
done
python_dir=usr/lib/python3/dist-packages
if [ "$with_python" = ON ]; then
  grep -q "^$python_dir/halfplane" <<<"$files" || fail "no Python module in /$python_dir"
fi
stray=$(grep -v -e '^usr/bin/' -e '^usr/share/' -e "^$python_dir/" <<<"$files" || true)
[ -z "$stray" ] || fail "files outside the expected folders: $stray"
grep -q __pycache__ <<<"$files" && fail "the package holds compiled Python caches"

if command -v lintian >/dev/null; then
  # lintian warns when run as root; that line is not about the package.
  status=0
  lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || status=$?
  grep -v 'running with root privileges' "$work/lintian.log" || true
  [ $status -eq 0 ] && ! grep -q '^E: ' "$work/lintian.log" || fail "lintian finds errors"
fi

root="$work/root"
dpkg-deb -x "$deb" "$root"
[ "$("$root/usr/bin/halfplane" --version)" = "halfplane $version" ] || fail "the unpacked halfplane --version"
"$root/usr/bin/halfplane" arvello rh=0.3 contour --svg "$work/contour.svg" >/dev/null 2>&1 ||
  fail "the unpacked halfplane cannot write a contour plot"
grep -q '<svg' "$work/contour.svg" || fail "the contour plot is no SVG"
if [ "$with_python" = ON ]; then
  PYTHONPATH="$root/$python_dir" PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 - "$root/$python_dir" <<'PY' ||
import sys
import halfplane
assert halfplane.__file__.startswith(sys.argv[1]), halfplane.__file__
s = halfplane.Arvello(rh=0.3)
v = s.at(0.0, -1.0)
assert abs(float(v["uy"])) > 0, v
PY
    fail "Debian's python3 cannot import and use the unpacked module"
fi
echo "package $(basename "$deb"): ${#expected[@]} files checked, unpacked tools run"
