#!/usr/bin/env bash
# CI: the test command must fail rather than pass when it would test nothing: when no test runs,
# and when GoogleTest cannot be found. Each failure must be for that reason, not another one.
set -euo pipefail
cd "$(dirname "$0")/../.."

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# No test matches: scripts/test.sh reuses the build it made before this step.
if scripts/test.sh -R '^no test has this name$' >"$scratch/none.log" 2>&1; then
  echo "FAIL: scripts/test.sh passed with no test run"
  failures=$((failures + 1))
elif ! grep -q 'No tests were found' "$scratch/none.log"; then
  echo "FAIL: scripts/test.sh with no test to run failed for another reason:"
  tail -5 "$scratch/none.log"
  failures=$((failures + 1))
fi

# GoogleTest missing: the configuration stops.
if cmake -S . -B "$scratch/build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$scratch/gtest.log" 2>&1; then
  echo "FAIL: the project configures its tests without GoogleTest"
  failures=$((failures + 1))
elif ! grep -q 'GTest' "$scratch/gtest.log"; then
  echo "FAIL: configuring without GoogleTest failed for another reason:"
  tail -5 "$scratch/gtest.log"
  failures=$((failures + 1))
fi

[ "$failures" = 0 ] || exit 1
echo "test command: fails when no test runs and when GoogleTest is missing"
