#!/usr/bin/env bash
# Builds everything and runs every test: the formatting and clang-tidy checks,
# a short run of every fuzz target from its committed seeds, the unit and
# scenario tests under AddressSanitizer and UndefinedBehaviorSanitizer, then
# the whole suite (unit, scenario, Qt, end-to-end and the Debian package, built
# with CPack and run from a scratch root) on the normal build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh default
bash scripts/lint.sh build/default
cmake --preset debug >/dev/null
cmake --build --preset sanitizers -j "$(nproc)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
ctest --preset fuzz
ctest --preset sanitizers
ctest --preset default
