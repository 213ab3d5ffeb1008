#!/usr/bin/env bash
# Uses Corvane as a project outside its tree would, one step per call:
#   install           the enclosing build installed into $WORK/prefix; the installed tool runs
#   find_package      the consumer project (project/) built on that prefix with find_package
#   pkg_config        the consumer's sources compiled with pkg-config's flags for that prefix
#   add_subdirectory  the consumer project with Corvane's source tree inside it, where neither
#                     GoogleTest, Google Benchmark nor CLI11 may be found
#   fetch_content     the same through FetchContent: the library and the consumer's first
#                     program built, none of Corvane's tests configured
#   shared            Corvane's libraries built with BUILD_SHARED_LIBS=ON and installed into
#                     $WORK/shared-prefix: their SONAMEs and exports, and the consumer
#                     built on them with find_package
# Each step builds and runs the consumer's programs, which check what they get.
# Environment: CORVANE_SOURCE and CORVANE_BUILD (the enclosing source and build trees), WORK,
# CXX, BUILD_TYPE, VERSION; CXXFLAGS and LDFLAGS reach every compiler and linker run.
set -euo pipefail

step=$1
project="$CORVANE_SOURCE/tests/consumer/project"
jobs=4

fail() {
  echo "consumer_test.sh $step: $*" >&2
  exit 1
}

configure() { # SOURCE BUILD [CMAKE ARGUMENTS...]
  local source=$1 build=$2
  shift 2
  rm -rf "$build"
  cmake -S "$source" -B "$build" -G Ninja --no-warn-unused-cli -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "$@"
}

run_consumer() { # FOLDER OF page AND picture
  "$1/page" "$CORVANE_SOURCE/examples/guestbook.dfm"
  "$1/picture"
}

case $step in
install)
  rm -rf "$WORK/prefix"
  cmake --install "$CORVANE_BUILD" --prefix "$WORK/prefix"
  for file in include/corvane/version.h include/corvane/containers/CVPage.h; do
    [ -f "$WORK/prefix/$file" ] || fail "$file is not installed"
  done
  tool="$WORK/prefix/bin/corvane"
  [ "$("$tool" --version)" = "corvane $VERSION" ] || fail "$tool --version says '$("$tool" --version)'"
  "$tool" html "$CORVANE_SOURCE/examples/guestbook.dfm" -o "$WORK/guestbook.html"
  grep -q "<TABLE" "$WORK/guestbook.html" || fail "$tool html wrote no table"
  ;;

find_package)
  configure "$project" "$WORK/find_package" -DCMAKE_PREFIX_PATH="$WORK/prefix"
  cmake --build "$WORK/find_package" --parallel $jobs
  run_consumer "$WORK/find_package"
  ;;

pkg_config)
  pc=$(find "$WORK/prefix" -name corvane.pc)
  [ -n "$pc" ] || fail "no corvane.pc under $WORK/prefix"
  export PKG_CONFIG_PATH
  PKG_CONFIG_PATH=$(dirname "$pc")
  mkdir -p "$WORK/pkg_config"
  # shellcheck disable=SC2046,SC2086 # the flags are lists of words
  $CXX -std=c++20 ${CXXFLAGS:-} $(pkg-config --cflags corvane) "$project/page.cpp" \
    -o "$WORK/pkg_config/page" ${LDFLAGS:-} $(pkg-config --libs corvane)
  # shellcheck disable=SC2046,SC2086
  $CXX -std=c++20 ${CXXFLAGS:-} $(pkg-config --cflags corvane-raster corvane-fidelity) "$project/picture.cpp" \
    -o "$WORK/pkg_config/picture" ${LDFLAGS:-} $(pkg-config --libs corvane-raster corvane-fidelity)
  run_consumer "$WORK/pkg_config"
  ;;

add_subdirectory)
  build="$WORK/add_subdirectory"
  configure "$project" "$build" -DCORVANE_SOURCE_DIR="$CORVANE_SOURCE" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_CLI11=ON
  # Everything the consumer's `all` builds: its programs and the libraries they link.
  cmake --build "$build" --parallel $jobs
  run_consumer "$build"
  # Corvane's own programs and shared libraries (the tool, the host layer for modules) are
  # no part of it.
  extra=$(find "$build/corvane" -type f \( -name '*.so*' -o -perm -u+x \) -printf '%P ')
  [ -z "$extra" ] || fail "built $extra"
  ;;

fetch_content)
  build="$WORK/fetch_content"
  configure "$project" "$build" -DCORVANE_FETCH_DIR="$CORVANE_SOURCE" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_CLI11=ON
  cmake --build "$build" --parallel $jobs --target page
  "$build/page" "$CORVANE_SOURCE/examples/guestbook.dfm"
  [ ! -d "$build/_deps/corvane-build/tests" ] || fail "Corvane's tests are configured"
  ;;

shared)
  build="$WORK/shared"
  prefix="$WORK/shared-prefix"
  configure "$CORVANE_SOURCE" "$build" -DBUILD_SHARED_LIBS=ON -DCORVANE_BUILD_TESTS=OFF \
    -DCORVANE_BUILD_BENCH=OFF -DCORVANE_BUILD_EXAMPLES=OFF -DCORVANE_BUILD_TOOL=OFF
  cmake --build "$build" --parallel $jobs --target corvane corvane_raster corvane_fidelity
  rm -rf "$prefix"
  cmake --install "$build" --prefix "$prefix"
  lib=$(dirname "$(find "$prefix" -name 'libcorvane.so')")

  IFS=. read -r major minor _ <<<"$VERSION"
  for name in corvane corvane_raster corvane_fidelity; do
    library="$lib/lib$name.so.$VERSION"
    [ -f "$library" ] || fail "lib$name.so.$VERSION is not installed"
    soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
    # Every 0.x release may change the ABI, so the SONAME carries the minor version too.
    [ "$soname" = "lib$name.so.$major.$minor" ] || fail "lib$name's SONAME is '$soname'"
    [ "$(readlink -f "$lib/$soname")" = "$library" ] || fail "$soname does not lead to $library"
    # Only the corvane namespace is exported, none of the standard library's instances.
    exports=$(nm -D --defined-only --demangle "$library" | awk '$2 != "A"' | cut -d' ' -f3-)
    [ -n "$exports" ] || fail "lib$name exports nothing"
    outside=$(grep -v 'corvane::' <<<"$exports" || true)
    [ -z "$outside" ] || fail "lib$name exports names outside corvane: $(head -3 <<<"$outside")"
    standard=$(grep '^std::' <<<"$exports" || true)
    [ -z "$standard" ] || fail "lib$name exports standard-library code: $(head -3 <<<"$standard")"
  done

  configure "$project" "$build-consumer" -DCMAKE_PREFIX_PATH="$prefix"
  cmake --build "$build-consumer" --parallel $jobs
  readelf -d "$build-consumer/page" | grep -q "NEEDED.*\[libcorvane.so.$major.$minor\]" ||
    fail "page does not link libcorvane.so.$major.$minor"
  run_consumer "$build-consumer"
  ;;

*)
  fail "no such step"
  ;;
esac
