#!/usr/bin/env bash
# Builds everything and runs every test: the formatting and clang-tidy checks,
# a short run of every fuzz target from its committed seeds, the unit and
# scenario tests and a short soak under AddressSanitizer and
# UndefinedBehaviorSanitizer (the preset "checks", where each file is also
# compiled on its own), then the whole suite (unit, scenario, Qt, end-to-end
# and the Debian package, built with CPack and run from a scratch root) on the
# normal build.
#
# The end-to-end and package tests wait on real time and use little processor:
# they run in the background as soon as the normal build is there, while the
# rest runs at a lower priority beside them, so that the programs under test
# still answer on time. Their output comes at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh default

e2e_log=build/default/e2e.log
# In a process group of its own, so that a failure below stops it and the
# programs it started.
setsid ctest --preset e2e >"$e2e_log" 2>&1 &
e2e_pid=$!
trap 'kill -- "-$e2e_pid" 2>/dev/null || true' EXIT

cmake --preset checks >/dev/null
nice -n 10 bash scripts/lint.sh build/checks
nice -n 10 cmake --build --preset checks -j "$(nproc)"
nice -n 10 ctest --preset fuzz
nice -n 10 ctest --preset sanitizers
nice -n 10 ctest --preset unit

status=0
wait "$e2e_pid" || status=$?
trap - EXIT
cat "$e2e_log"
exit "$status"
