#!/usr/bin/env bash
# Paints the golden pictures of the pixel tests again, with the tool itself:
#   tests/raster/golden/NAME.dfm  ->  tests/raster/golden/NAME.png
# Run it after a deliberate change of a likeness or of the pixel surface, look at the
# pictures that changed (git status names them), and commit them with the change.
# BUILD_DIR chooses the build tree (default build/dev).
set -euo pipefail
cd "$(dirname "$0")/.."

# The pictures are drawn with the stand-in faces; other faces would make every test fail.
if ! fc-match -f '%{file}' ARIAL | grep -q 'LiberationSans-Regular'; then
  echo "update-golden: the Liberation fonts are missing; run scripts/install-deps.sh first" >&2
  exit 1
fi

build="${BUILD_DIR:-build/dev}"
cmake --preset dev -B "$build" > /dev/null
cmake --build "$build" --target corvane_cli > /dev/null
for form in tests/raster/golden/*.dfm; do
  "$build/tools/corvane/corvane" paint "$form" -o "${form%.dfm}.png"
  echo "painted ${form%.dfm}.png"
done
