#!/usr/bin/env bash
# Makes the two pictures of the README from the guest-book example: the page as the tool
# paints it at design time, and its HTML as headless Chromium shows it.
#   docs/images/guestbook-design.png   corvane paint examples/guestbook.dfm --component GuestBook
#   docs/images/guestbook-browser.png  scripts/screenshot.sh examples/guestbook.dfm ...
# The browser's window is the page's 600 x 480 pixels plus the 8-pixel margin that a browser
# keeps round the body on every side. BUILD_DIR chooses the build tree (default build/dev).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build/dev}"
cmake --preset dev -B "$build" > /dev/null
cmake --build "$build" --target corvane_cli > /dev/null
mkdir -p docs/images
"$build/tools/corvane/corvane" paint examples/guestbook.dfm --component GuestBook -o docs/images/guestbook-design.png
echo "wrote docs/images/guestbook-design.png"
BUILD_DIR="$build" scripts/screenshot.sh examples/guestbook.dfm docs/images/guestbook-browser.png 616 496
