#!/bin/sh
# Builds the form reader's fuzz target with clang and libFuzzer and runs it.
#   scripts/fuzz-reader.sh [SECONDS]      default 60
# The corpus grows in build/fuzz/corpus; a finding is written to build/fuzz/ as crash-*,
# leak-* or timeout-*, and can be replayed with: build/fuzz/form_reader_fuzz FILE
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
seconds="${1:-60}"
cxx="${CXX:-clang++-14}"

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target form_reader_fuzz

mkdir -p "$build/corpus"
cp "$root"/examples/*.dfm "$root"/fuzz/seeds/*.dfm "$build/corpus/"

"$build/form_reader_fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
  -dict="$root/fuzz/form.dict" -artifact_prefix="$build/" "$build/corpus"
