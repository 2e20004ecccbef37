#!/usr/bin/env bash
# A lit lamp never gets a wrong set-point, on the real binary, headless,
# against simulated FADECs on pseudo-terminals: the LE Power slider shows line
# 1 of ConsignePW.ini from start-up; the file damaged by hand after start-up
# (garbage in LE-1's line, LE-2's line intact) still lights LE-1 at the value
# read at start-up, never at 0, and says so.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/sim_cabinet.bash"
start_cabinet 1
printf '80\r\n70\r\n50\r\n50\r\n50\r\n50\r\n' >"$app/ConsignePW.ini"

cat >"$work/fallback.txt" <<'SCRIPT'
wait 1000
dump Log.VScroll1
dump Log.LabelPowerValue
wait 2500
click Log.ActiveDesactiveRS232
click ConfigurationRS232.Command1
wait 1500
click Log.Label27(0)
click BoiteStartTest.CmdNormal
wait 40000
answer OK
dump Log.Label29(0)
dump Log.Label15(0)
dump Log.Label31(0)
quit
SCRIPT
"$bin" --headless --app-folder "$app" --script "$work/fallback.txt" >"$work/out.txt" 2>&1 &
prog=$!
# Damaged once the start-up has read it (the script's first dump says so).
for _ in $(seq 400); do
  grep -q '^Log\.LabelPowerValue' "$work/out.txt" && break
  kill -0 "$prog" 2>/dev/null || break
  sleep 0.05
done
printf 'x\x01\r\n70\r\n' >"$app/ConsignePW.ini"
wait "$prog" || fail "script exited $?: $(cat "$work/out.txt")"
dumps=$(grep -E '^Log\.' "$work/out.txt")
line() { sed -n "$1p" <<<"$dumps"; }
caption() { [[ $(line "$1") =~ caption=\"([^\"]*)\" ]] && echo "${BASH_REMATCH[1]}"; }

[[ $(line 1) == *'value=80 '* ]] || fail "the slider does not show line 1 at start-up: $(line 1)"
[[ $(caption 2) == 800 ]] || fail "the power value does not show line 1: $(line 2)"
[[ $(caption 3) == 5 ]] || fail "LE-1 is not lit: $(line 3)"
[[ $(caption 4) == "800 We" ]] || fail "LE-1 is not held at its start-up value: $(line 4)"
# The simulated lamp current settles at 16/10 of the set-point, with noise.
lpc=$(caption 5)
[[ $lpc =~ ^[0-9]+$ ]] && ((lpc >= 124 && lpc <= 132)) || fail "LE-1's lamp current: $(line 5)"
grep -q 'LE1  ConsignePW.ini unreadable: power set-point kept' "$app/Histo.txt" \
  || fail "the damaged line was not said: $(cat "$app/Histo.txt")"
grep -q 'box " Warning!" "LE1  ConsignePW.ini unreadable' "$work/out.txt" \
  || fail "no message box: $(cat "$work/out.txt")"
echo "set_point_fallback: ok"
