#!/usr/bin/env bash
# A program restarted under a lit lamp, the SHT alarm switched on at once: the
# FADEC's SHT limit of that engine is not known to this run, so the engine is
# not judged on it (no stop order, the lamp stays lit) and the user is told
# once. The real binary, headless, against a simulated FADEC on a
# pseudo-terminal that outlives the first run.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/sim_cabinet.bash"
start_cabinet 1

# LE-1 (activated) the engine of the sample holder.
sed -i '15s/.*/1\r/' "$app/ParamLogStart.ini"

{
  connect_lines
  start_lines 1
  cat <<'SCRIPT'
wait 40000
dump Log.Label29(0)
quit
SCRIPT
} >"$work/light.txt"
out=$(timeout 90 "$bin" --headless --app-folder "$app" --script "$work/light.txt") \
  || fail "lighting run exited $?: $out"
[[ $out == *'Log.Label29(0) label caption="5"'* ]] || fail "LE-1 not lit: $out"

cat >"$work/restart.txt" <<'SCRIPT'
wait 3500
click Log.ActiveDesactiveRS232
click ConfigurationRS232.Command1
click Log.mnuAlarmPlateau
wait 8000
dump Log.Label29(0)
dump Log.mnuAlarmPlateau
quit
SCRIPT
: >"$app/Histo.txt"
out=$(timeout 60 "$bin" --headless --app-folder "$app" --script "$work/restart.txt") \
  || fail "restarted run exited $?: $out"
[[ $out == *'Log.Label29(0) label caption="5"'* ]] || fail "LE-1 was stopped: $out"
[[ $out == *'Log.mnuAlarmPlateau menu caption="SHT (FADEC and PC)"'* ]] \
  || fail "an alarm was reported: $out"
count=$(grep -c 'SHT limit unknown' "$app/Histo.txt" || true)
[[ $count == 1 ]] || fail "told $count times: $(cat "$app/Histo.txt")"
if grep -q 'Alarm SHT' "$app/Histo.txt"; then fail "alarm recorded: $(cat "$app/Histo.txt")"; fi
echo "sht_restart: ok"
