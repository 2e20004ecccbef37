#!/usr/bin/env bash
# A stop wins over a start under way, on the real binary, headless, against
# simulated FADECs on pseudo-terminals: STOP in the start-up test box, or STOP
# All answered Yes, while a start waits for its parameter read; and a Stop
# click while the run's first start waits for the test box's answer. No start
# order follows: the FADEC stays in phase 0 and no start is recorded.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/sim_cabinet.bash"
# LE-1 on COM1 and LE-2 on COM2, activated; the other engines without a port.
start_cabinet 2

# LE-2's start answers the box "normal"; from then on a Start click reads at
# once, and STOP comes while LE-1's read is on its way.
cat >"$work/stop.txt" <<'SCRIPT'
wait 3500
click Log.ActiveDesactiveRS232
click ConfigurationRS232.Command1
wait 1500
click Log.Label26(1)
click Log.Label27(1)
click BoiteStartTest.CmdNormal
wait 4000
click Log.Label26(0)
click Log.Label27(0)
wait 300
click BoiteStartTest.CmdStop
wait 5000
dump Log.Label29(0)
dump Log.Label27(0)
quit
SCRIPT
out=$(timeout 60 "$bin" --headless --app-folder "$app" --script "$work/stop.txt") \
  || fail "script exited $?: $out"
dumps=$(grep -E '^Log\.' <<<"$out")
line() { sed -n "$1p" <<<"$dumps"; }
[[ $(line 1) == *'caption="0"'* ]] || fail "LE-1 left phase 0 after STOP: $(line 1)"
[[ $(line 2) != *'back=&H0000FF00&'* ]] || fail "LE-1's Start cell shows a start: $(line 2)"
grep -q $'LE2  Starting LE \r$' "$app/Histo.txt" || fail "LE-2 did not start: $(cat "$app/Histo.txt")"
if grep -q 'LE1  Starting LE ' "$app/Histo.txt"; then
  fail "LE-1's start was recorded after STOP: $(cat "$app/Histo.txt")"
fi

# STOP All while LE-1's read is on its way (LE-2 lit), then a Stop click on a
# fresh run's first start before the box is answered.
rm -f "$app/Histo.txt"
cat >"$work/stop_all.txt" <<'SCRIPT'
wait 3500
click Log.ActiveDesactiveRS232
click ConfigurationRS232.Command1
wait 1500
click Log.Label26(1)
click Log.Label27(1)
click BoiteStartTest.CmdNormal
wait 4000
click Log.Label26(0)
click Log.Label27(0)
wait 300
rightclick Log.Label28(0)
answer Yes
wait 12000
dump Log.Label29(0)
quit
SCRIPT
out=$(timeout 60 "$bin" --headless --app-folder "$app" --script "$work/stop_all.txt") \
  || fail "script exited $?: $out"
[[ $(grep -E '^Log\.' <<<"$out") == *'caption="0"'* ]] || fail "LE-1 left phase 0 after STOP All: $out"
if grep -q 'LE1  Starting LE ' "$app/Histo.txt"; then
  fail "LE-1's start was recorded after STOP All: $(cat "$app/Histo.txt")"
fi

cat >"$work/stop_first.txt" <<'SCRIPT'
wait 3500
click Log.ActiveDesactiveRS232
click ConfigurationRS232.Command1
wait 1500
click Log.Label26(0)
click Log.Label27(0)
click Log.Label28(0)
click BoiteStartTest.CmdNormal
wait 8000
dump Log.Label29(0)
quit
SCRIPT
out=$(timeout 60 "$bin" --headless --app-folder "$app" --script "$work/stop_first.txt") \
  || fail "script exited $?: $out"
[[ $(grep -E '^Log\.' <<<"$out") == *'caption="0"'* ]] || fail "LE-1 left phase 0 after Stop: $out"
if grep -q 'LE1  Starting LE ' "$app/Histo.txt"; then
  fail "LE-1's start was recorded after its Stop: $(cat "$app/Histo.txt")"
fi
echo "stop_wins: ok"
