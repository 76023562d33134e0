#!/usr/bin/env bash
# Renders the program icon and the splash picture from their drawings in
# resources/images/src. The results are kept in the repository, so the build
# never needs this; run it after changing a drawing.
set -euo pipefail
cd "$(dirname "$0")/../resources/images"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

sizes=(16 24 32 48 64 128 256)
frames=()
for s in "${sizes[@]}"; do
    convert -background none -density 384 src/corvel-icon.svg -resize "${s}x${s}" "PNG32:$tmp/icon-$s.png"
    frames+=("$tmp/icon-$s.png")
done
convert "${frames[@]}" corvel.ico
cp "$tmp/icon-256.png" corvel.png

# The splash picture: a 24-bit Windows bitmap of 320 x 200 pixels.
convert -background white -density 192 src/splash.svg -resize 320x200! -alpha off -type TrueColor BMP3:lf-00.bmp
