#!/usr/bin/env bash
# CI: the test command must fail rather than pass when it would test nothing: when no test runs,
# and when GoogleTest cannot be found. Each failure must be for that reason, not another one.
set -euo pipefail
cd "$(dirname "$0")/../.."

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# must_fail WHAT REASON COMMAND...: COMMAND must fail, and its output must hold REASON.
must_fail() {
  local what=$1 reason=$2 log="$scratch/log"
  shift 2
  if "$@" >"$log" 2>&1; then
    echo "FAIL: $what passed"
    failures=$((failures + 1))
  elif ! grep -q "$reason" "$log"; then
    echo "FAIL: $what failed for another reason:"
    tail -5 "$log"
    failures=$((failures + 1))
  fi
}

# No test matches: scripts/test.sh reuses the build it made before this step.
must_fail "scripts/test.sh with no test to run" 'No tests were found' \
  scripts/test.sh -R '^no test has this name$'
# GoogleTest missing: the configuration stops.
must_fail "configuring the tests without GoogleTest" 'GTest' \
  cmake -S . -B "$scratch/build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON

[ "$failures" = 0 ] || exit 1
echo "test command: fails when no test runs and when GoogleTest is missing"
