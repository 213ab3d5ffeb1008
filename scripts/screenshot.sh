#!/usr/bin/env bash
# Renders the HTML of a stored form in headless Chromium and saves what the browser shows:
#   scripts/screenshot.sh FORM.dfm OUT.png [WIDTH HEIGHT]
# The HTML is what `corvane html FORM.dfm` writes; the window is WIDTH x HEIGHT pixels
# (default 800 x 600). Chromium runs with a fresh profile in a temporary folder, with no
# network, and without its sandbox only when run as root (where it refuses to start with
# one). BUILD_DIR chooses the build tree of the tool (default build/dev).
set -euo pipefail
if [ $# -ne 2 ] && [ $# -ne 4 ]; then
  echo "usage: $0 FORM.dfm OUT.png [WIDTH HEIGHT]" >&2
  exit 2
fi
form="$1"
out="$2"
width="${3:-800}"
height="${4:-600}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build/dev}"
browser="$(command -v chromium || command -v chromium-browser || true)"
if [ -z "$browser" ]; then
  echo "screenshot: chromium is not installed; run scripts/install-deps.sh first" >&2
  exit 1
fi

tool="$build/tools/corvane/corvane"
if [ ! -x "$tool" ]; then
  cmake --preset dev -S "$root" -B "$build" > /dev/null
  cmake --build "$build" --target corvane_cli > /dev/null
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$tool" html "$form" -o "$work/page.html"

sandbox=()
if [ "$(id -u)" -eq 0 ]; then sandbox=(--no-sandbox); fi
"$browser" --headless --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --no-default-browser-check --hide-scrollbars \
  --host-resolver-rules='MAP * ~NOTFOUND' --user-data-dir="$work/profile" "${sandbox[@]}" \
  --window-size="$width,$height" --screenshot="$work/shot.png" "file://$work/page.html" \
  > "$work/browser.log" 2>&1 || { cat "$work/browser.log" >&2; exit 1; }
if [ ! -s "$work/shot.png" ]; then
  cat "$work/browser.log" >&2
  echo "screenshot: chromium wrote no picture" >&2
  exit 1
fi
mv "$work/shot.png" "$out"
echo "wrote $out"
