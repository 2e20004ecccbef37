#!/usr/bin/env bash
# The demo cabinet (--demo: six simulated FADECs inside the program) in a
# folder of its own, prepared so that LE-1 to LE-6 are activated and LE n is on
# COMn, ticked. With a display the main window comes up; without one the
# program runs scripts/demo.txt headless, printing the LE table every second,
# and ends by itself.
# Usage: scripts/demo.sh LECONTROL FOLDER [--prepare-only]
set -euo pipefail
bin=$1
folder=$2
prepare_only=${3:-}
here=$(cd "$(dirname "$0")" && pwd)

mkdir -p "$folder"
if [[ ! -f $folder/ParamLogStart.ini ]]; then
  # A first short run creates every settings file with its defaults.
  first=$(mktemp)
  trap 'rm -f "$first"' EXIT
  printf 'wait 500\nquit\n' >"$first"
  "$bin" --headless --demo --app-folder "$folder" --script "$first" >/dev/null
  rm -f "$first"
  trap - EXIT
fi
# Set again at every start, whatever was changed in the demo's windows:
# lines 1 to 6 of ParamLogStart.ini activate LE-1 to LE-6 ...
sed -i '1,6s/^.*$/1\r/' "$folder/ParamLogStart.ini"
# ... and the port table gives LE n port n, ticked.
for n in 1 2 3 4 5 6; do printf '"%d"\r\n"1"\r\n' "$n"; done >"$folder/ParamComx.ini.new"
mv "$folder/ParamComx.ini.new" "$folder/ParamComx.ini"
[[ $prepare_only == --prepare-only ]] && exit 0

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$bin" --demo --app-folder "$folder"
fi
exec "$bin" --headless --demo --print-table --app-folder "$folder" --script "$here/demo.txt"
