#!/usr/bin/env bash
# Measures both output profiles in headless Chromium over the example forms and a seeded set
# of generated forms, and prints the Markdown table that docs/FIDELITY.md shows.
#   scripts/fidelity-survey.sh [--forms N] [--seed FIRST] [--tolerance PX] [--browser PATH]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
cmake --build build/dev --target fidelity_survey >/dev/null
exec build/dev/tests/fidelity/fidelity_survey "$@" examples/*.dfm
