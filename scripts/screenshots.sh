#!/usr/bin/env bash
# One PNG per window of the program, as a user sees it: the demo cabinet on a
# virtual display (Xvfb, 96 dpi) with a window manager (IceWM), driven by
# scripts/screenshots.txt, which opens each window and saves it with its frame
# and title bar. For reviewers and for the README.
# Usage: scripts/screenshots.sh [OUTPUT-FOLDER]   (default build/screenshots)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/build/screenshots}" && cd "${1:-$root/build/screenshots}" && pwd)
cd "$root"
bash scripts/install-deps.sh shots
cmake --preset app >/dev/null
cmake --build --preset app
bin=$root/build/app/lecontrol

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

bash scripts/demo.sh "$bin" "$work/app" --prepare-only
# The QTH lamps fitted (line 47) and the link-loss alarm on (line 23), so that
# the QTH alarm window and the warning box can be shown.
sed -i '23s/.*/1\r/; 47s/.*/1\r/' "$work/app/ParamLogStart.ini"

n=90
while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X$n ]] && break; sleep 0.1; done
[[ -e /tmp/.X11-unix/X$n ]] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=:$n
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
# IceWM draws the boxes a window asks for (Openbox draws all of them on every
# window) and has a task bar, so that windows kept out of it can be seen to be.
icewm >"$work/icewm.log" 2>&1 &
pids+=($!)
sleep 1

rm -f "$out"/*.png
(cd "$out" && timeout 300 "$bin" --demo --app-folder "$work/app" \
  --script "$root/scripts/screenshots.txt")
count=$(find "$out" -name '*.png' | wc -l)
echo "screenshots: $count windows in $out"
