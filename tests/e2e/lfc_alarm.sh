#!/usr/bin/env bash
# The LFC alarm over a real serial path: the real binary, headless, against two
# simulated FADECs on pseudo-terminals, both engines activated and lit. A
# window the lit readings lie outside of: each engine is reported once, with
# its number, and the stop-all pass stops both; "Quit" stores the window's
# settings.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/sim_cabinet.bash"
start_cabinet 2

{
  connect_lines
  start_lines 1
  cat <<'SCRIPT'
wait 2000
click Log.Label26(1)
click Log.Label27(1)
wait 40000
dump Log.Label29(0)
dump Log.Label29(1)
click Log.mnuLfcControlAlarm
check ControlLfcAlarm.Check1(0) 1
check ControlLfcAlarm.Check1(1) 1
set ControlLfcAlarm.VScroll1(0) 0
set ControlLfcAlarm.VScroll1(1) 1
click Log.mnuAlarmLFC
wait 1500
dump Log.mnuAlarmLFC
dump BoiteDialogue.Label2
wait 4000
dump Log.Label29(0)
dump Log.Label29(1)
click ControlLfcAlarm.mnuQuit
quit
SCRIPT
} >"$work/lfc.txt"
out=$(timeout 90 "$bin" --headless --app-folder "$app" --script "$work/lfc.txt") \
  || fail "script exited $?: $out"
dumps=$(grep -E '^(Log|BoiteDialogue)\.' <<<"$out")
line() { sed -n "$1p" <<<"$dumps"; }
caption() { [[ $(line "$1") =~ caption=\"([^\"]*)\" ]] && echo "${BASH_REMATCH[1]}"; }

[[ $(caption 1) == 5 && $(caption 2) == 5 ]] || fail "not both lit: $(line 1) $(line 2)"
[[ $(caption 3) == "LFC *" ]] || fail "menu caption: $(line 3)"
[[ $(caption 4) == LE[12]" LFC" ]] || fail "warning box line: $(line 4)"
[[ $(caption 5) != 5 && $(caption 6) != 5 ]] || fail "still lit after the alarm: $(line 5) $(line 6)"
for n in 1 2; do
  count=$(grep -c "LE$n  Alarm LFC "$'\r$' "$app/Histo.txt" || true)
  [[ $count == 1 ]] || fail "LE$n reported $count times: $(cat "$app/Histo.txt")"
done
[[ $(cat "$app/ConsSliderLCF.ini") == $'0\r\n1\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r' ]] \
  || fail "ConsSliderLCF.ini: $(od -c "$app/ConsSliderLCF.ini" | head)"
echo "lfc_alarm: ok"
