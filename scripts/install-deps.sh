#!/usr/bin/env bash
# Installs every Debian package the build, the program, the tests and the
# benchmarks need. Safe to run again: apt-get skips what is already there.
set -euo pipefail
packages=(
    build-essential cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-base-dev-tools libqt6svg6-dev qt6-qpa-plugins libgl-dev
    libsqlcipher-dev sqlcipher sqlite3
    libchm-dev fp-utils
    poppler-utils xvfb xauth x11-apps imagemagick
    fontconfig
    # Free faces for those the windows and reports ask for (platform/fonts.cpp):
    # Arial, Times New Roman and Courier New; Verdana and Arial Black;
    # Comic Sans MS; Lucida Handwriting.
    fonts-liberation2 fonts-dejavu fonts-comic-neue fonts-dancingscript
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
SUDO=
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
