#!/usr/bin/env bash
# The Windows program, cross-built with MinGW-w64 and run under Wine, against the Linux program
# of scripts/test.sh on the same answer files (see scripts/windows-check.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."

# scripts/windows-check.sh installs the cross compiler and Wine when they are missing.
linux=${TARVEX_BUILD_DIR:-build}/tarvex
if [ -x "$linux" ]; then
  TARVEX_LINUX_BINARY=$linux scripts/windows-check.sh
else
  scripts/windows-check.sh
fi
