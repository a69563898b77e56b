#!/usr/bin/env bash
# CI: the whole test suite built with Clang, the project's warnings as errors, and
# AddressSanitizer and UndefinedBehaviorSanitizer (any report aborts); then a check that
# `cmake --install` puts the programs and their man pages in the usual places. One build serves
# both checks to keep CI short. The tests labelled `cycle` walk the whole generator cycle: the
# GCC run of scripts/test.sh runs them, this step runs every other test, whole passes of the
# real program among them.
set -euo pipefail
cd "$(dirname "$0")/../.."

. scripts/need.sh
. scripts/common.sh
build=${TARVEX_CLANG_BUILD_DIR:-build-clang}
configure_sanitized "$build" address,undefined -DTARVEX_WARNINGS_AS_ERRORS=ON
cmake --build "$build" -j "$(nproc)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" -LE cycle

# Install into a staging folder and run what was installed.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix /usr/local >/dev/null
for program in tarvex tarvex-time; do
  for file in usr/local/bin/$program usr/local/share/man/man1/$program.1; do
    [ -f "$stage/$file" ] || { echo "install: $file is missing" >&2; exit 1; }
  done
  [ -x "$stage/usr/local/bin/$program" ] || { echo "install: $program is not executable" >&2; exit 1; }
done
mismatch=$(version_mismatch "$stage/usr/local/bin")
[ -z "$mismatch" ] || { echo "install: $mismatch" >&2; exit 1; }
# The man pages must format without a single roff warning.
need groff
for page in tarvex.1 tarvex-time.1; do
  warnings=$(groff -man -ww -z "$stage/usr/local/share/man/man1/$page" 2>&1)
  [ -z "$warnings" ] || { echo "install: $page: $warnings" >&2; exit 1; }
done
echo "install: bin/tarvex, bin/tarvex-time and their pages in share/man/man1 in place"
