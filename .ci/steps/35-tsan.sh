#!/usr/bin/env bash
# CI: the engines that use threads, under ThreadSanitizer: the worker pool, the fast walk's
# segment tests (worker threads, a ring that wraps, blocks scanned again by the merge, more
# workers than processors), the ID search on the pool beside the calling thread, the exhaustion
# test's children (the walk on the threads and buffers an address-space limit leaves it), the
# kernel agreement check (every kernel's threaded walk against the plain walk), and the real
# program's threaded walk over the whole cycle, whose console and files must be those of the GCC
# build. Any report fails the step.
set -euo pipefail
cd "$(dirname "$0")/../.."

. scripts/need.sh
. scripts/common.sh
build=${TARVEX_TSAN_BUILD_DIR:-build-tsan}
configure_sanitized "$build" thread -DTARVEX_WARNINGS_AS_ERRORS=ON
cmake --build "$build" -j "$(nproc)" --target threads_test fast_walk_test id_search_test exhaustion_test kernel_agreement_check tarvex
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" \
  -R '^(WorkerPool\.|FastWalk\.|IdSearch\.OnThreads|KernelAgreement$|Exhaustion\.TheFastWalk)'

# The real program, the fast walk forced, against the GCC build of scripts/test.sh.
reference=${TARVEX_BUILD_DIR:-build}/tarvex
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Any nature, not shiny, no Hidden Power, IVs at least 31/30/31/0/31/31, default delays.
printf '%s\n' '' n '' n 31 30 31 0 31 31 '' '' >"$work/answers"
for program in tsan gcc; do
  mkdir "$work/$program"
done
binary=$(realpath "$build/tarvex")
(cd "$work/tsan" && TARVEX_ENGINE=fast "$binary" <../answers >console.out)
if [ ! -x "$reference" ]; then
  # The comparison needs the GCC build; without it the check is not made, which CI never allows.
  echo "missing: $reference (the GCC build of scripts/test.sh, which the threaded walk is compared with)" >&2
  [ "${CI:-}" = true ] && exit 1
  echo "skipped: the comparison with the GCC build (not in CI)" >&2
else
  reference=$(realpath "$reference")
  (cd "$work/gcc" && "$reference" <../answers >console.out)
  for file in console.out Spreads.txt Spreads.csv; do
    cmp "$work/tsan/$file" "$work/gcc/$file" || { echo "FAIL: the threaded walk under ThreadSanitizer wrote another $file"; exit 1; }
  done
fi
echo "ThreadSanitizer: the threaded engines and the program's threaded walk ran without a report"
