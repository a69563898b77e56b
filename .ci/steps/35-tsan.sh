#!/usr/bin/env bash
# CI: the engines that use threads, under ThreadSanitizer: the fast walk's segment tests (worker
# threads, a ring that wraps, blocks scanned again by the merge), the engine seam's tests, and
# the kernel agreement check (two workers on small blocks). Any report fails the step.
set -euo pipefail
cd "$(dirname "$0")/../.."

flags="-fsanitize=thread -fno-omit-frame-pointer"
. .ci/clang.sh
# shellcheck disable=SC2086
need_clang $flags

build=${TARVEX_TSAN_BUILD_DIR:-build-tsan}
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target fast_walk_test constraint_engine_test kernel_agreement_check tarvex
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" -R '^(FastWalk|Chooser|KernelAgreement)'
