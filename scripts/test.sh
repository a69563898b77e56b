#!/usr/bin/env bash
# Builds Tarvex (Release) with its tests and benchmarks and runs the whole suite. Installs a
# missing build dependency with apt-get when it can (as root on Debian; scripts/need.sh). Extra
# arguments go to ctest (for example `-LE cycle` to leave out the tests that walk the whole
# cycle). Fails when GoogleTest is still missing or when no test ran. TARVEX_WARNINGS_AS_ERRORS=ON
# (as CI sets it) makes a warning in the project's own code fail the build.
set -euo pipefail
cd "$(dirname "$0")/.."

. scripts/need.sh
need cmake make g++ gtest
# The benchmarks build with the tests and each runs once, briefly, so that their code (the
# chooser's cost figures among it) compiles and runs; outside CI they may be left out.
benchmarks=ON
want benchmark || benchmarks=OFF

build=${TARVEX_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DTARVEX_BENCHMARKS=$benchmarks \
  -DTARVEX_WARNINGS_AS_ERRORS="${TARVEX_WARNINGS_AS_ERRORS:-OFF}"
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" "$@"
