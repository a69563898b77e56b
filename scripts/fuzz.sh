#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) and runs
# each for a bounded time: scripts/fuzz.sh [seconds per target, default 60] [target ...]
# Targets: readers, dialogue, kernels, clock. New inputs go to <build>/corpus/<target>, the
# committed seeds in fuzz/corpus/<target> are only read, and a failing input is saved as
# <build>/<target>-crash-*.
# Exits non-zero when a target finds a crash, a hang, a sanitizer report or a broken rule.
# TARVEX_FUZZ_CXX: the clang++ to build with (default clang++, else the newest clang++-<version>;
# without either, clang and its sanitizer and fuzzer runtimes are installed through
# scripts/need.sh when it can).
set -euo pipefail
cd "$(dirname "$0")/.."

. scripts/need.sh
need cmake make

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(readers dialogue kernels clock)
build=${TARVEX_FUZZ_BUILD_DIR:-build-fuzz}
cxx=${TARVEX_FUZZ_CXX:-}
if [ -z "$cxx" ] && ! command -v clang++ >/dev/null; then
  # Without the unversioned name, the newest of the compilers that LLVM's packages install as
  # clang++-<version>.
  version=$(compgen -c clang++- | sed -n 's/^clang++-\([0-9][0-9]*\)$/\1/p' | sort -n | tail -1)
  [ -z "$version" ] || cxx=$(command -v "clang++-$version")
fi
if [ -z "$cxx" ]; then
  need clang++ clang-rt
  cxx=$(command -v clang++)
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DTARVEX_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j 2 --target "${targets[@]/#/fuzz_}"

# The targets side by side, one per processor at most, each with a log and an exit status of its
# own, printed once all are done: the time is the longest target's, not their sum.
run_target() {
  local target=$1 result=0
  mkdir -p "$build/corpus/$target"
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$build/$target-" \
    "$build/corpus/$target" "fuzz/corpus/$target" >"$build/$target.log" 2>&1 || result=$?
  echo "$result" >"$build/$target.status"
}
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  run_target "$target" &
done
wait
status=0
for target in "${targets[@]}"; do
  result=$(cat "$build/$target.status" 2>/dev/null || echo missing)
  echo "== fuzz_$target for $seconds s: $([ "$result" = 0 ] && echo passed || echo "FAILED ($result)")"
  cat "$build/$target.log"
  [ "$result" = 0 ] || status=1
done
exit "$status"
