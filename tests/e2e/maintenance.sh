#!/usr/bin/env bash
# The maintenance windows over a real serial path: the real binary, headless,
# against two simulated FADECs on pseudo-terminals, both engines activated and
# off. The hour counters of LE-2 are read; LE-1's magnetron counter is reset
# with its code (SWord.inx created with the defaults, for its owner alone);
# the motor test of LE-1 reports its speed; a coefficient edited in the LE data window reaches Coefficients.ini
# and the LE table.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/sim_cabinet.bash"
start_cabinet 2

# A first run lays the default settings; LE-1 and LE-2 are then activated.
printf 'wait 500\nquit\n' >"$work/first.txt"
timeout 30 "$bin" --headless --app-folder "$app" --script "$work/first.txt" >/dev/null \
  || fail "first run"
sed -i '1s/.*/1\r/; 2s/.*/1\r/' "$app/ParamLogStart.ini"

{
  connect_lines
  cat <<'SCRIPT'
click Log.mnuArdwUptime
wait 300
click Usures.ReadCDM(1)
wait 1500
dump Usures.Label26(0)
dump Usures.Label26(3)
check Usures.Check1 1
wait 300
set Usures.Text1(2) 3951
wait 300
click Usures.BoutonErase(0)
click Usures.Activation(2)
wait 1500
dump Usures.Label25(11)
click Log.mnuTestMateriel
click TestsMateriel.Option1(2)
check TestsMateriel.Check2 1
wait 1500
dump TestsMateriel.Label4
close TestsMateriel
click Log.mnuCoeff
wait 300
set Coefficients.Text1(10) 2
close Coefficients
wait 1000
dump Log.Label37(0)
quit
SCRIPT
} >"$work/maintenance.txt"
out=$(timeout 60 "$bin" --headless --app-folder "$app" --script "$work/maintenance.txt") \
  || fail "script exited $?: $out"
dumps=$(grep -E '^(Log|Usures|TestsMateriel)\.' <<<"$out")
line() { sed -n "$1p" <<<"$dumps"; }
caption() { [[ $(line "$1") =~ caption=\"([^\"]*)\" ]] && echo "${BASH_REMATCH[1]}"; }

# LE-2's S-Lamp counter in the demo cabinet: 67487 minutes, 47 into its
# 281st four-hour block.
[[ $(caption 1) == 00101111 ]] || fail "LE-2 S-Lamp minutes: $(line 1)"
[[ $(caption 2) == 1124 ]] || fail "LE-2 S-Lamp hours: $(line 2)"
[[ $(caption 3) == 0 ]] || fail "LE-1 magnetron after its reset: $(line 3)"
[[ $(cat "$app/system/SWord.inx") == $'9317\r\n7193\r\n3951\r' ]] \
  || fail "SWord.inx: $(od -c "$app/system/SWord.inx" | head)"
[[ $(stat -c %a "$app/system/SWord.inx") == 600 ]] || fail "SWord.inx is readable by others"
[[ $(caption 4) =~ ^"M  =  "[0-9]+" tr/min"$ ]] || fail "motor speed line: $(line 4)"
# VCC with the coefficient 2 in place of 4: about 2 x 125, point after the
# first digit.
[[ $(caption 5) =~ ^2\.[0-9]+$ ]] || fail "VCC with the new coefficient: $(line 5)"
[[ $(sed -n 11p "$app/Coefficients.ini") == $'2\r' ]] \
  || fail "Coefficients.ini: $(od -c "$app/Coefficients.ini" | head)"
echo "maintenance: ok"
