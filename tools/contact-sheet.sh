#!/usr/bin/env bash
# Draws every PNG under an asset folder onto one page, each on a checkerboard (so transparency
# shows) with its path and pixel size: contact-sheet.sh <asset dir> <out.png>.
set -euo pipefail

dir=$1
out=$2
cell=180
label=28
cols=8

mapfile -t files < <(cd "$dir" && find . -name '*.png' -printf '%P\n' | LC_ALL=C sort)
rows=$(( (${#files[@]} + cols - 1) / cols ))
width=$(( cols * cell ))
height=$(( rows * (cell + label) ))
svg=$(mktemp --suffix=.svg)
trap 'rm -f "$svg"' EXIT

# Width and height from the PNG header (big-endian at bytes 16 and 20).
png_size() {
  local b
  read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] )) $(( (b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7] ))"
}

xml_escape() {
  local s=$1
  s=${s//&/&amp;}; s=${s//</&lt;}; s=${s//>/&gt;}
  printf '%s' "$s"
}

{
  echo "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='$width' height='$height'>"
  echo "<defs><pattern id='check' width='16' height='16' patternUnits='userSpaceOnUse'>"
  echo "<rect width='16' height='16' fill='#8c8c8c'/><rect width='8' height='8' fill='#b4b4b4'/><rect x='8' y='8' width='8' height='8' fill='#b4b4b4'/></pattern></defs>"
  echo "<rect width='100%' height='100%' fill='#3a3a3a'/>"
  i=0
  for f in "${files[@]}"; do
    x=$(( (i % cols) * cell ))
    y=$(( (i / cols) * (cell + label) ))
    read -r w h < <(png_size "$dir/$f")
    echo "<rect x='$((x + 4))' y='$((y + 4))' width='$((cell - 8))' height='$((cell - 8))' fill='url(#check)'/>"
    # Small pictures at their own size, large ones shrunk to the cell.
    iw=$(( cell - 12 )); ih=$iw
    if [ "$w" -le "$iw" ] && [ "$h" -le "$ih" ]; then iw=$w; ih=$h; fi
    echo "<image x='$((x + (cell - iw) / 2))' y='$((y + (cell - ih) / 2))' width='$iw' height='$ih' preserveAspectRatio='xMidYMid meet' xlink:href='data:image/png;base64,$(base64 -w0 "$dir/$f")'/>"
    name=$(xml_escape "$f")
    echo "<text x='$((x + cell / 2))' y='$((y + cell + 10))' font-family='DejaVu Sans' font-size='10' fill='#ffffff' text-anchor='middle'>${name#gfx/}</text>"
    echo "<text x='$((x + cell / 2))' y='$((y + cell + 22))' font-family='DejaVu Sans' font-size='9' fill='#b0b0b0' text-anchor='middle'>${w} x ${h}</text>"
    i=$((i + 1))
  done
  echo "</svg>"
} > "$svg"

rsvg-convert --format=png -o "$out.tmp" "$svg"
mv "$out.tmp" "$out"
echo "contact sheet: $out (${#files[@]} pictures)"
