#!/usr/bin/env bash
# Builds Tarvex (Release) with its tests and runs the whole suite. Installs a missing build
# dependency with apt-get when it can (as root on Debian). Extra arguments go to ctest (for
# example `-LE cycle` to leave out the tests that walk the whole cycle). Fails when GoogleTest is
# still missing (the configuration stops) or when no test ran.
set -euo pipefail
cd "$(dirname "$0")/.."

can_install() { [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; }
install() {
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$@"
}

need=()
command -v cmake >/dev/null || need+=(cmake)
command -v c++ >/dev/null || need+=(g++)
if [ ${#need[@]} -gt 0 ]; then
  if can_install; then
    install "${need[@]}"
  else
    echo "missing: ${need[*]} (install them, e.g. sudo apt-get install ${need[*]})" >&2
    exit 1
  fi
fi

build=${TARVEX_BUILD_DIR:-build}
configure() { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON; }
# CMake itself tells whether GoogleTest is there: its configuration stops without it.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! configure >"$log" 2>&1; then
  if grep -q 'GTest' "$log" && can_install; then
    install libgtest-dev
    configure
  else
    cat "$log" >&2
    grep -q 'GTest' "$log" && echo "missing: GoogleTest (e.g. sudo apt-get install libgtest-dev)" >&2
    exit 1
  fi
else
  cat "$log"
fi
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" "$@"
