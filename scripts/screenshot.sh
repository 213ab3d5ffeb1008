#!/usr/bin/env bash
# Renders the HTML of a stored form in headless Chromium and saves what the browser shows:
#   scripts/screenshot.sh FORM.dfm OUT.png [WIDTH HEIGHT] [-- HTML-OPTIONS...]
# The HTML is what `corvane html FORM.dfm HTML-OPTIONS...` writes (--rows T=specs.csv, say);
# the window is WIDTH x HEIGHT pixels (default 800 x 600). The page is opened beside the
# form's own files, so the pictures it names relative to the form (images/navbar.png) show. Chromium runs with a fresh profile in a temporary folder, with no
# network, and without its sandbox only when run as root (where it refuses to start with
# one). BUILD_DIR chooses the build tree of the tool (default build/dev).
set -euo pipefail
usage() {
  echo "usage: $0 FORM.dfm OUT.png [WIDTH HEIGHT] [-- HTML-OPTIONS...]" >&2
  exit 2
}
[ $# -ge 2 ] || usage
form="$1"
out="$2"
shift 2
width=800
height=600
if [ $# -ge 2 ] && [ "$1" != "--" ]; then
  width="$1"
  height="$2"
  shift 2
fi
html_options=()
if [ $# -gt 0 ]; then
  [ "$1" = "--" ] || usage
  shift
  html_options=("$@")
fi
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
# The form's folder, seen from the page: links to each of its files and folders.
for entry in "$(cd "$(dirname "$form")" && pwd)"/*; do
  [ -e "$entry" ] && ln -s "$entry" "$work/$(basename "$entry")"
done
page="$work/.corvane-screenshot.html"
"$tool" html "$form" "${html_options[@]}" -o "$page"

sandbox=()
if [ "$(id -u)" -eq 0 ]; then sandbox=(--no-sandbox); fi
"$browser" --headless --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --no-default-browser-check --hide-scrollbars \
  --host-resolver-rules='MAP * ~NOTFOUND' --user-data-dir="$work/.corvane-profile" "${sandbox[@]}" \
  --window-size="$width,$height" --screenshot="$work/.corvane-shot.png" "file://$page" \
  > "$work/.corvane-browser.log" 2>&1 || { cat "$work/.corvane-browser.log" >&2; exit 1; }
if [ ! -s "$work/.corvane-shot.png" ]; then
  cat "$work/.corvane-browser.log" >&2
  echo "screenshot: chromium wrote no picture" >&2
  exit 1
fi
mv "$work/.corvane-shot.png" "$out"
echo "wrote $out"
