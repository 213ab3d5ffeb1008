#!/usr/bin/env bash
# Makes the pictures of this folder from the palette bitmaps the package writes:
#   docs/palette/render.sh [BUILD_DIR]      (default build/dev)
# Needs ImageMagick (Debian package imagemagick) for the conversion to PNG.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/dev}"
out="$root/docs/palette"
bmp="$(mktemp -d)"
trap 'rm -rf "$bmp"' EXIT

cmake --build "$build" --target corvane_palette_bitmaps >/dev/null
"$build/src/package/corvane_palette_bitmaps" "$bmp"

# The package's unit order, as the palette shows the classes.
names=(TCVTABLE TCVPAGE TCVIMAGEMAP TCVLISTBOX TCVCHECKBOX TCVTEXTINPUTFIELD TCVTEXTAREA
       TCVTEMPLATE TCVSUBMITBUTTON TCVSTRING TCVSTANDARDCOMPONENT TCVRADIOBUTTON TCVPANEL
       TCVJAVAAPPLET TCVIMAGE TCVFORM TCVDROPDOWNLIST)
for name in "${names[@]}"; do
  # Four times the size, every pixel a square, so a person sees the pixels.
  convert "$bmp/$name.bmp" -scale 400% -strip "PNG8:$out/$name.png"
done
# All seventeen side by side at their true size, as on the palette.
convert $(for name in "${names[@]}"; do echo "$bmp/$name.bmp"; done) -background white -splice 4x0 +append \
  -strip "PNG8:$out/palette.png"
