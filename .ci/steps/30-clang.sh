#!/usr/bin/env bash
# Clang build of the whole test suite with the project's warnings as errors, its tests, and a
# check that `cmake --install` puts the program and its man page in the usual places.
# Tests whose name holds "Full" walk the whole generator cycle; the GCC run of scripts/test.sh
# already runs them, so this step skips them.
set -euo pipefail
cd "$(dirname "$0")/../.."

if ! command -v clang++ >/dev/null; then
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends clang >/dev/null
  else
    echo "missing: clang (install it, e.g. sudo apt-get install clang)" >&2
    exit 1
  fi
fi

build=${TARVEX_CLANG_BUILD_DIR:-build-clang}
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DTARVEX_WARNINGS_AS_ERRORS=ON
cmake --build "$build" -j2
ctest --test-dir "$build" --output-on-failure -j2 -E Full

# Install into a staging folder and run what was installed.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix /usr/local >/dev/null
for file in usr/local/bin/tarvex usr/local/share/man/man1/tarvex.1; do
  [ -f "$stage/$file" ] || { echo "install: $file is missing" >&2; exit 1; }
done
[ -x "$stage/usr/local/bin/tarvex" ] || { echo "install: tarvex is not executable" >&2; exit 1; }
banner=$(cd "$stage" && usr/local/bin/tarvex </dev/null | head -1)
[ "$banner" = "Tarvex version 1.2 - by Zintho" ] || { echo "install: the installed program says '$banner'" >&2; exit 1; }
# The man page must format without a single roff warning.
if command -v groff >/dev/null; then
  warnings=$(groff -man -ww -z "$stage/usr/local/share/man/man1/tarvex.1" 2>&1)
  [ -z "$warnings" ] || { echo "install: tarvex.1: $warnings" >&2; exit 1; }
fi
echo "install: bin/tarvex and share/man/man1/tarvex.1 in place"
