#!/usr/bin/env bash
# Formatting and static checks, quiet on the code as it stands: the includes
# against the layer table, every C++
# file as .clang-format says, and clang-tidy (.clang-tidy) on the behaviour
# code, which is everything but the Qt edge. Needs the compile commands of a
# configured build that compiles each file on its own (default: build/checks,
# `cmake --preset checks`; the unity batches of the default preset list no
# single file).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/checks}

# Every include as the layer table of docs/architecture.md allows.
scripts/check_layers.sh

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# clang-tidy says how many warnings it generated in headers it was told to
# ignore; only its findings matter here.
git ls-files 'src/*.cpp' | grep -v -e '/qt/' -e '^src/app/main\.cpp$' |
    xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet --warnings-as-errors='*' \
        2> >(grep -v -e 'warnings\? generated\.$' >&2)
