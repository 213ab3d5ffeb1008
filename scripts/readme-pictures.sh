#!/usr/bin/env bash
# Makes the README's pictures from the examples: the guest book as the tool paints it at design
# time and as headless Chromium shows its HTML, and the product page in the browser with its
# navigation picture and its data table filled from examples/product-specs.csv.
#   scripts/readme-pictures.sh [OUT_DIR]          default docs/images
#   OUT_DIR/guestbook-design.png   corvane paint examples/guestbook.dfm --component GuestBook
#   OUT_DIR/guestbook-browser.png  scripts/screenshot.sh examples/guestbook.dfm ...
#   OUT_DIR/product-browser.png    scripts/screenshot.sh examples/product.dfm ... -- --rows ...
# Each browser window is its page's size plus the 8-pixel margin that a browser keeps round
# the body on every side, the page's size read from its design picture, so the whole page
# shows however it grows. BUILD_DIR chooses the build tree of the tool (default build/dev);
# the tool is built there only when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build/dev}"
out="${1:-docs/images}"
tool="$build/tools/corvane/corvane"
if [ ! -x "$tool" ]; then
  cmake --preset dev -B "$build" > /dev/null
  cmake --build "$build" --target corvane_cli > /dev/null
fi
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# WIDTH HEIGHT of a PNG file, from its header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}

# FORM PAGE NAME [-- HTML-OPTIONS...]: the page's picture in the browser as OUT_DIR/NAME.png.
browser_picture() {
  local form="$1" page="$2" name="$3"
  shift 3
  "$tool" paint "$form" --component "$page" -o "$work/$name-page.png"
  read -r width height < <(png_size "$work/$name-page.png")
  BUILD_DIR="$build" scripts/screenshot.sh "$form" "$out/$name.png" $((width + 16)) $((height + 16)) "$@"
}

"$tool" paint examples/guestbook.dfm --component GuestBook -o "$out/guestbook-design.png"
echo "wrote $out/guestbook-design.png"
browser_picture examples/guestbook.dfm GuestBook guestbook-browser
browser_picture examples/product.dfm ProductPage product-browser -- --rows Specs=examples/product-specs.csv
