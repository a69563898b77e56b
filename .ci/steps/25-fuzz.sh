#!/usr/bin/env bash
# CI: each libFuzzer target for a bounded short time (20 s by default) on top of the committed
# seed corpus; fails on any crash, hang, sanitizer report or broken rule.
set -euo pipefail
cd "$(dirname "$0")/../.."

# scripts/fuzz.sh installs clang and its runtimes when they are missing.
TARVEX_FUZZ_BUILD_DIR=${TARVEX_FUZZ_BUILD_DIR:-build-fuzz} scripts/fuzz.sh "${TARVEX_FUZZ_SECONDS:-20}" 2>&1 |
  { grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)' || true; }
