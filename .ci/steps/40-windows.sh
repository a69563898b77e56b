#!/usr/bin/env bash
# The Windows program, cross-built with MinGW-w64 and run under Wine, against the Linux program
# of scripts/test.sh on the same answer files (see scripts/windows-check.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."

need=()
command -v x86_64-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-x86-64-posix)
[ -x /usr/lib/wine/wine64 ] || need+=(wine64)
if [ ${#need[@]} -gt 0 ] && [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

linux=${TARVEX_BUILD_DIR:-build}/tarvex
if [ -x "$linux" ]; then
  TARVEX_LINUX_BINARY=$linux scripts/windows-check.sh
else
  scripts/windows-check.sh
fi
