#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing.
#   scripts/install-deps.sh           what building and running the programs and
#                                     building their Debian package needs
#   scripts/install-deps.sh --tests   that, and what the tests and benchmarks need
#                                     (GoogleTest, Google Benchmark, LaTeX, poppler,
#                                     clang for the fuzzers, util-linux's setpriv for
#                                     the tests run as an unprivileged user, pytest and
#                                     matplotlib for the Python module's tests, the
#                                     decimal-comma locale of the locale tests, and
#                                     a virtual display with a window manager and
#                                     xdotool for the tests that drive a real process,
#                                     lintian and desktop-file-validate for the
#                                     package and menu entry checks)
set -euo pipefail

packages=(g++ cmake make qt6-base-dev qt6-svg-dev libhwy-dev libtbb-dev pybind11-dev python3-dev python3-numpy
  dpkg-dev)
tests=false
if [ "${1:-}" = "--tests" ]; then
  tests=true
  packages+=(python3-pytest python3-matplotlib libgtest-dev libbenchmark-dev locales texlive-latex-base texlive-pictures
    poppler-utils clang util-linux xvfb xauth openbox xdotool lintian desktop-file-utils)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# A locale with a decimal comma, for the tests that check that numbers are
# read and written the same whatever the user's locale.
if $tests && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
