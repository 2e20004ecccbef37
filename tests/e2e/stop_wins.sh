#!/usr/bin/env bash
# STOP in the start-up test box while a start waits for its parameter read:
# the real binary, headless, against simulated FADECs on pseudo-terminals. The
# read completes, but no start order follows: the FADEC stays in phase 0 and
# no start is recorded.
set -euo pipefail
bin=$1
sim="$(dirname "$bin")/tools/fadec-sim"
work=$(mktemp -d)
pid=
cleanup() {
  if [[ -n $pid ]]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

app=$work/app
mkdir -p "$app"
"$sim" --count 2 --dir "$app/dev" >"$work/sim.txt" 2>&1 &
pid=$!
for _ in $(seq 200); do [[ -e $app/dev/COM2 ]] && break; sleep 0.05; done
[[ -e $app/dev/COM2 ]] || fail "fadec-sim not ready: $(cat "$work/sim.txt")"

# LE-1 on COM1 and LE-2 on COM2, activated; the other engines without a port.
printf '"1"\r\n"1"\r\n"2"\r\n"1"\r\n' >"$app/ParamComx.ini"
for _ in 3 4 5 6; do printf '"0"\r\n"0"\r\n' >>"$app/ParamComx.ini"; done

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
echo "stop_wins: ok"
