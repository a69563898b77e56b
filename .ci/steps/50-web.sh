#!/usr/bin/env bash
# CI: the browser edition. Builds the page (scripts/build-web.sh, which installs Emscripten),
# checks the SIMD128 kernel against the plain walk under Node (the agreement check of both
# module builds), then runs the module's tests under Node against the native program, byte for
# byte. The page's tests in headless Chromium (axe-core, from npm ci, checking each of its
# states) run once, in 60-release.sh, on the web zip unpacked into a fresh folder: the bytes of
# this build's site, as scripts/release.sh checks. Prints the time of each part.
set -euo pipefail
cd "$(dirname "$0")/../.."

started=$(date +%s)
lap() { echo "web: $1 after $(( $(date +%s) - started )) s"; }

. scripts/need.sh
need cmake make g++ node npm
[ -n "${TARVEX_CHROMIUM:-}" ] || need chromium
lap "Chromium in place"

# The native programs the tests compare with, and the workload rows they read: those of
# scripts/test.sh's build when it is there.
native=${TARVEX_BUILD_DIR:-build}
if [ ! -x "$native/tarvex" ] || [ ! -x "$native/tarvex-time" ] || [ ! -x "$native/tests/workload_table" ]; then
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTARVEX_WARNINGS_AS_ERRORS=ON >/dev/null
  cmake --build "$native" -j "$(nproc)" --target tarvex tarvex-time workload_table
fi

web=${TARVEX_WEB_BUILD_DIR:-build-web}
scripts/build-web.sh kernel_agreement_check kernel_agreement_check_baseline
lap "page built"

node "$web/wasm/tests/kernel_agreement_check.js"
node "$web/wasm/tests/kernel_agreement_check_baseline.js" --portable-only
lap "kernels checked"

# shellcheck disable=SC2046
TARVEX_BUILD_DIR=$native TARVEX_WEB_SITE=$web/site node --test $(grep -L "require('./chromium.js')" tests/web/*.test.js)
lap "module tested"
