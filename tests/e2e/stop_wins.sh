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

# Connects once Connect/Disconnect is enabled; with `lit2`, LE-2's start then
# answers the box "normal", so that a later Start click reads at once.
connect=$(connect_lines)
lit2="$connect
$(start_lines 2)
wait 4000"

# Runs the script (its lines on standard input) and keeps the dumps it printed.
run_script() {
  cat >"$work/script.txt"
  out=$(timeout 60 "$bin" --headless --app-folder "$app" --script "$work/script.txt") \
    || fail "script exited $?: $out"
  dumps=$(grep -E '^Log\.' <<<"$out")
}
line() { sed -n "$1p" <<<"$dumps"; }
# LE-1's phase is the first dump: still 0, and no start of it recorded.
not_started() {
  [[ $(line 1) == *'caption="0"'* ]] || fail "LE-1 left phase 0 after $1: $(line 1)"
  if grep -q 'LE1  Starting LE ' "$app/Histo.txt"; then
    fail "LE-1's start was recorded after $1: $(cat "$app/Histo.txt")"
  fi
}

# STOP in the box while LE-1's read is on its way.
run_script <<SCRIPT
$lit2
click Log.Label26(0)
click Log.Label27(0)
wait 300
click BoiteStartTest.CmdStop
wait 5000
dump Log.Label29(0)
dump Log.Label27(0)
quit
SCRIPT
not_started STOP
[[ $(line 2) != *'back=&H0000FF00&'* ]] || fail "LE-1's Start cell shows a start: $(line 2)"
grep -q $'LE2  Starting LE \r$' "$app/Histo.txt" || fail "LE-2 did not start: $(cat "$app/Histo.txt")"

# STOP All while LE-1's read is on its way (LE-2 started).
rm -f "$app/Histo.txt"
run_script <<SCRIPT
$lit2
click Log.Label26(0)
click Log.Label27(0)
wait 300
rightclick Log.Label28(0)
answer Yes
wait 12000
dump Log.Label29(0)
quit
SCRIPT
not_started "STOP All"

# A Stop click on a fresh run's first start, before the box is answered.
run_script <<SCRIPT
$connect
click Log.Label26(0)
click Log.Label27(0)
click Log.Label28(0)
click BoiteStartTest.CmdNormal
wait 8000
dump Log.Label29(0)
quit
SCRIPT
not_started "its Stop"
echo "stop_wins: ok"
