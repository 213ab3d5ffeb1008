#!/usr/bin/env bash
# Makes the README's picture of the designer: `corvane design` on a copy of the guest-book
# example, the text field NameField selected, in headless Chromium at 1440 x 1000 pixels.
#   docs/images/designer.png
# playwright-core comes from the browser tests' `npm ci` in the build tree, which this script
# runs when it is missing. BUILD_DIR chooses the build tree (default build/dev).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build/dev}"
cmake --preset dev -B "$build" > /dev/null
cmake --build "$build" --target corvane_cli > /dev/null
deps="$build/tests/browser/deps"
if [ ! -d "$deps/node_modules/playwright-core" ]; then
  (cd "$deps" && npm ci --no-audit --no-fund --prefer-offline > /dev/null)
fi
mkdir -p docs/images
CORVANE_NODE_MODULES="$deps/node_modules" node scripts/designer-picture.mjs \
  "$build/tools/corvane/corvane" examples/guestbook.dfm docs/images/designer.png
echo "wrote docs/images/designer.png"
