#!/usr/bin/env bash
# Builds the program alone (build/app, no tests) and starts it. Without
# arguments: the demo cabinet in build/demo (scripts/demo.sh), with windows
# when a display is available, otherwise a short headless demonstration that
# ends by itself. With arguments: the program with those arguments (see
# `--help`), headless when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
cmake --preset app >/dev/null
cmake --build --preset app
if (($# == 0)); then
  exec bash scripts/demo.sh build/app/lecontrol build/demo
fi
args=("$@")
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  args=(--headless "${args[@]}")
fi
exec build/app/lecontrol "${args[@]}"
