#!/usr/bin/env bash
# A short soak of the real binary against six simulated FADECs on
# pseudo-terminals: all six started with START All, then faults switched on
# and off on their lines (silence, never synchronised, garbled and forced
# fields, split frames, lost and extra characters, error codes) and LE-3's device pulled out
# and plugged in again, found again at the port window's OK. The program keeps
# running and answering, stops no engine but the one whose FADEC reports a fan
# error, finds the replugged engine again, and its activity log stays whole
# lines.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/sim_cabinet.bash"

mkfifo "$work/faults"
exec 3<>"$work/faults"  # read-write: neither end waits for the other
sim_input=$work/faults
start_cabinet 6 --stats
fault() { echo "$*" >&3; }

# The script runs on the program's clock; the faults follow on the wall clock
# once all six engines have their start order.
{
  connect_lines
  cat <<'SCRIPT'
rightclick Log.Label27(0)
answer Yes
wait 45000
click Log.ActiveDesactiveRS232
click ConfigurationRS232.Command1
wait 12000
dump Log.Label29(0)
dump Log.Label29(1)
dump Log.Label29(2)
dump Log.Label29(3)
dump Log.Label29(4)
dump Log.Label29(5)
quit
SCRIPT
} >"$work/soak.txt"
timeout 100 "$bin" --headless --app-folder "$app" --script "$work/soak.txt" \
  >"$work/out.txt" 2>"$work/err.txt" &
lec=$!

started() { [[ -f $app/Histo.txt ]] && (($(grep -c "  Start LE "$'\r$' "$app/Histo.txt") == 6)); }
for _ in $(seq 300); do started && break; sleep 0.1; done
started || fail "not all six started: $(cat "$app/Histo.txt" 2>/dev/null)"

# About 20 s of faults, each on one engine at a time, then LE-3 pulled out
# for 4 s; all done some seconds before the script's second port window OK.
fault 2 silent on
fault 5 split 20 40 on
fault 2 smoke on
sleep 3
fault 2 silent off
fault 3 garble 12 on
fault 1 unsync on
sleep 3
fault 3 garble 12 off
fault 1 unsync off
fault 6 drop 3 on
fault 4 error 17 on
fault 4 force 10 64 on
sleep 2
fault 4 error 17 off
fault 4 force 10 off
fault 5 split off
fault 1 insert XY 40 on
fault 6 error 4 on
sleep 2
fault 6 clear
fault 2 garble 20 ab%d on
sleep 3
fault 2 clear
fault 3 unplug
sleep 4
fault 3 plug

status=0
wait "$lec" || status=$?
[[ $status -eq 0 ]] || fail "lecontrol exited $status: $(tail -5 "$work/err.txt")"
kill -TERM "$pid"
wait "$pid" || true
pid=

# The program's own view at the end: LE-6 stopped by its fan error, the
# others lit, LE-3 among them although its device came back on a new
# pseudo-terminal.
mapfile -t phases < <(grep -E '^Log\.Label29' "$work/out.txt" | sed -E 's/.*caption="([^"]*)".*/\1/')
[[ ${phases[*]} =~ ^5\ 5\ 5\ 5\ 5\ [0-46-9]$ ]] || fail "phases at the end: ${phases[*]}"

grep -q "fadec-sim: line 3: unknown fault 'smoke'" "$work/sim.txt" \
  || fail "bad line not told: $(cat "$work/sim.txt")"
for n in 1 2 3 4 5 6; do
  line=$(grep "^COM$n: frames" "$work/sim.txt") || fail "no stats for COM$n: $(cat "$work/sim.txt")"
  [[ $line =~ starts\ 1, ]] || fail "COM$n not started once: $line"
  want_stops=0
  ((n == 6)) && want_stops=1
  [[ $line =~ stops\ $want_stops, ]] || fail "COM$n stops: $line"
  [[ $line =~ "outside faults 0)" ]] || fail "COM$n unanswered outside faults: $line"
  [[ $line =~ since\ plugged\ in\ ([0-9]+) ]] || fail "COM$n: $line"
  ((BASH_REMATCH[1] > 20)) || fail "COM$n not answered since plugged in: $line"
done

# Whole lines: every line of the log ends with CR LF, the last one too.
[[ $(tail -c 2 "$app/Histo.txt" | od -An -tx1 | tr -d ' ') == 0d0a ]] || fail "Histo.txt ends mid-line"
[[ $(grep -c $'\r$' "$app/Histo.txt") == $(wc -l <"$app/Histo.txt") ]] \
  || fail "a line of Histo.txt without CR LF: $(od -c "$app/Histo.txt" | tail -5)"
grep -q "LE6" "$app/Histo.txt" || fail "LE-6's fan error not logged: $(cat "$app/Histo.txt")"
grep '^COM' "$work/sim.txt" | grep frames
echo "soak_faults: ok"
