#!/usr/bin/env bash
# Draws the product logos into public/ (a blue shield with a green check mark, "Kestrova" below).
# Run by hand after changing the drawing; the PNGs are committed. Needs ImageMagick and fonts-roboto-unhinted.
set -euo pipefail
cd "$(dirname "$0")/../public"
font=/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf

# The shield in a 100 x 120 box; the check mark inside it.
shield="M 50,0 L 96,16 L 96,56 C 96,88 74,108 50,120 C 26,108 4,88 4,56 L 4,16 Z"
inner="M 50,9 L 88,22 L 88,56 C 88,83 70,100 50,111 C 30,100 12,83 12,56 L 12,22 Z"
check="M 28,62 L 44,79 L 74,40"

draw() { # file width height
  local file=$1 w=$2 h=$3
  local shield_h scale left top font_size text_y
  shield_h=$(( h * 64 / 100 ))
  scale=$(awk "BEGIN { printf \"%.4f\", $shield_h / 120 }")
  left=$(awk "BEGIN { printf \"%.2f\", ($w - 100 * $scale) / 2 }")
  top=$(( h * 8 / 100 ))
  font_size=$(( h * 15 / 100 ))
  text_y=$(( h * 4 / 100 ))
  convert -size "${w}x${h}" xc:none \
    -draw "translate $left,$top scale $scale,$scale fill '#1d4f9c' path '$shield'" \
    -draw "translate $left,$top scale $scale,$scale fill '#2f74d0' path '$inner'" \
    -draw "translate $left,$top scale $scale,$scale fill none stroke white stroke-width 17 stroke-linecap round stroke-linejoin round path '$check'" \
    -draw "translate $left,$top scale $scale,$scale fill none stroke '#2fb24c' stroke-width 11 stroke-linecap round stroke-linejoin round path '$check'" \
    -font "$font" -pointsize "$font_size" -fill '#1d3f73' -gravity south -annotate "+0+$text_y" 'Kestrova' \
    -strip -define png:exclude-chunks=date,time "PNG32:$file"
}

mkdir -p assets
draw logo.png 1254 1254
draw assets/logo-icon.png 512 512
draw assets/logo-brand.png 643 643
draw assets/logo-sidebar.png 1221 928
