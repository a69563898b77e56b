#!/usr/bin/env bash
# CI: each libFuzzer target for a bounded short time (20 s by default) on top of the committed
# seed corpus; fails on any crash, hang, sanitizer report or broken rule.
set -euo pipefail
cd "$(dirname "$0")/../.."

# The fuzzer runtime is there when a libFuzzer program links, wherever the compiler's release
# keeps its runtime libraries.
fuzzer_links() {
  echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
    "${TARVEX_FUZZ_CXX:-clang++}" -x c++ -fsanitize=fuzzer,address,undefined -o /dev/null - 2>/dev/null
}
if ! command -v "${TARVEX_FUZZ_CXX:-clang++}" >/dev/null || ! fuzzer_links; then
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang libclang-rt-dev
  else
    echo "missing: clang and libclang-rt-dev" >&2
    exit 1
  fi
fi

TARVEX_FUZZ_BUILD_DIR=${TARVEX_FUZZ_BUILD_DIR:-build-fuzz} scripts/fuzz.sh "${TARVEX_FUZZ_SECONDS:-20}" 2>&1 |
  { grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)' || true; }
