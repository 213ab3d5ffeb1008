#!/bin/sh
# Builds the fuzz targets of the form reader and of the tool's CSV reader with clang and
# libFuzzer, and runs each for SECONDS, one after the other.
#   scripts/fuzz-reader.sh [SECONDS] [form|csv]      default 60, both
# Each target's corpus grows in build/fuzz/corpus-NAME; a finding is written to build/fuzz/
# as NAME-crash-*, NAME-leak-* or NAME-timeout-*, and can be replayed with:
#   build/fuzz/form_reader_fuzz FILE      build/fuzz/csv_reader_fuzz FILE
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
seconds="${1:-60}"
only="${2:-}"
cxx="${CXX:-clang++-14}"

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target form_reader_fuzz csv_reader_fuzz

run() { # NAME SEEDS... -- OPTIONS...
  name=$1
  shift
  mkdir -p "$build/corpus-$name"
  while [ "$1" != "--" ]; do
    cp "$1" "$build/corpus-$name/"
    shift
  done
  shift
  "$build/${name}_reader_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/$name-" "$@" "$build/corpus-$name"
}

if [ "$only" != csv ]; then
  run form "$root"/examples/*.dfm "$root"/fuzz/seeds/*.dfm -- -max_len=8192 -dict="$root/fuzz/form.dict"
fi
if [ "$only" != form ]; then
  run csv "$root"/examples/*.csv "$root"/fuzz/seeds/*.csv -- -max_len=4096 -dict="$root/fuzz/csv.dict"
fi
