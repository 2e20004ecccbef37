#!/usr/bin/env bash
# Builds everything and runs every test: the formatting and clang-tidy checks,
# a short run of every fuzz target from its committed seeds, the unit and
# scenario tests and a short soak under AddressSanitizer and
# UndefinedBehaviorSanitizer (the preset "checks", where each file is also
# compiled on its own), then the whole suite (unit, scenario, Qt, end-to-end
# and the Debian package, built with CPack and run from a scratch root) on the
# normal build.
#
# The end-to-end and package tests wait on real time and use little processor
# (about a fifth of one core, all at once): they run beside the lint, which
# only reads and computes, at a lower priority, so that the programs under
# test still answer on time. They must not run beside a build: the programs
# write their files through fsync, which a build's writes can hold up for
# seconds. The few that count every answer against its deadline (label
# "quiet") run at the end, alone.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh default

cmake --preset checks >/dev/null
e2e_log=build/default/e2e.log
# In a process group of its own, so that a failure of the lint stops it and
# the programs it started.
setsid ctest --preset e2e >"$e2e_log" 2>&1 &
e2e_pid=$!
trap 'kill -- "-$e2e_pid" 2>/dev/null || true' EXIT
nice -n 19 bash scripts/lint.sh build/checks
e2e_status=0
wait "$e2e_pid" || e2e_status=$?
trap - EXIT
cat "$e2e_log"

cmake --build --preset checks -j "$(nproc)"
ctest --preset fuzz
ctest --preset sanitizers
ctest --preset unit
ctest --preset quiet
exit "$e2e_status"
