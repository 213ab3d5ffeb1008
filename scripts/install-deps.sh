#!/usr/bin/env bash
# Installs the Debian packages Corvane needs, only those missing. Safe to run any number of
# times; uses sudo when not run as root.
#   scripts/install-deps.sh           what building and running the tool needs
#   scripts/install-deps.sh --tests   that, and what the tests and benchmarks need too
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config     # build
  libcli11-dev                          # the command-line tool
  libcpp-httplib-dev nlohmann-json3-dev # the designer's server and the shop example
  libcairo2-dev libpng-dev fontconfig fonts-liberation2 # the pixel surface
)
test_packages=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev # tests and benchmarks
  libsqlite3-dev                      # the shop example's catalogue, for its test
  clang libclang-rt-14-dev            # the reader's fuzzing run
  chromium                            # browser checks and screenshots
)
case "${1:-}" in
  "") ;;
  --tests)
    packages+=("${test_packages[@]}")
    # The designer's browser tests run on node (20.10 or later) with npm; a node installed
    # some other way, with its own npm, is kept.
    command -v node > /dev/null || packages+=(nodejs)
    command -v npm > /dev/null || packages+=(npm)
    ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
# Another package manager may hold the lock (an unattended upgrade at boot): wait for it
# instead of failing.
wait_for_lock=(-o DPkg::Lock::Timeout=900)
for attempt in 1 2 3 4 5 6; do
  if $sudo apt-get "${wait_for_lock[@]}" update -q; then break; fi
  [ "$attempt" -eq 6 ] && exit 1
  echo "apt-get update failed (the package lists may be locked); trying again in 20 s"
  sleep 20
done
DEBIAN_FRONTEND=noninteractive $sudo apt-get "${wait_for_lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
