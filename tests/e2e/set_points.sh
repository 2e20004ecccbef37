#!/usr/bin/env bash
# Light power set-points over a real serial path: the real binary, headless,
# against simulated FADECs on pseudo-terminals. LE-1 lit, LE-2 off. "Single
# LE" and "Set All LE" rewrite ConsignePW.ini whole and the value reaches the
# lit FADEC (its lamp current, LPC, follows the set-point); a file damaged by
# hand while LE-1 is lit changes nothing in force; "Preset (=)" and "Valide
# PW" in the six-slider window write LE-1's value six times.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/sim_cabinet.bash"
start_cabinet 2

{
  connect_lines
  start_lines 1
  cat <<'SCRIPT'
wait 40000
dump Log.Label29(0)
set Log.VScroll1 90
click Log.PWIndividuel
wait 3000
dump Log.Label31(0)
set Log.VScroll1 110
click Log.CopiePWSlider
wait 3000
dump Log.Label31(0)
dump Log.Label31(1)
dump Log.Label26(0)
wait 3000
click Log.Label17
wait 1500
dump Log.Label15(0)
dump Log.Label15(1)
dump Log.Label31(0)
set Log.VScroll1 100
click Log.PWIndividuel
dump Log.Label15(1)
click Log.PWCollectif
wait 300
mouse PW6Sliders.Picture1(0) down 60 1060 left
mouse PW6Sliders.Picture1(0) up 60 1060 left
click PW6Sliders.PresetEgal
click PW6Sliders.PWValide
wait 3000
dump Log.Label31(0)
dump Log.Label15(5)
quit
SCRIPT
} >"$work/points.txt"
"$bin" --headless --app-folder "$app" --script "$work/points.txt" >"$work/out.txt" 2>&1 &
prog=$!
# The file as it stands after "Set All LE", then damaged by hand while LE-1 is
# lit: the script says when (its dump of the selected engine's label).
for _ in $(seq 1200); do
  grep -q '^Log\.Label26(0)' "$work/out.txt" && break
  kill -0 "$prog" 2>/dev/null || break
  sleep 0.05
done
after_set_all=$(cat "$app/ConsignePW.ini")
printf 'abc\r\n\r\n110\r\n110\r\n' >"$app/ConsignePW.ini"
wait "$prog" || fail "script exited $?: $(cat "$work/out.txt")"
dumps=$(grep -E '^Log\.' "$work/out.txt")
line() { sed -n "$1p" <<<"$dumps"; }
caption() { [[ $(line "$1") =~ caption=\"([^\"]*)\" ]] && echo "${BASH_REMATCH[1]}"; }
# The simulated lamp current settles at 16/10 of the set-point, with noise.
near() { local v; v=$(caption "$1"); [[ $v =~ ^[0-9]+$ ]] && ((v >= $2 - 4 && v <= $2 + 4)); }

[[ $(caption 1) == 5 ]] || fail "LE-1 is not lit: $(line 1)"
near 2 144 || fail "LE-1 did not take 90 from Single LE: $(line 2)"
near 3 176 || fail "LE-1 did not take 110 from Set All LE: $(line 3)"
near 4 176 && fail "LE-2 is off and took the set-point: $(line 4)"
[[ $after_set_all == $'110\r\n110\r\n110\r\n110\r\n110\r\n110\r' ]] \
  || fail "Set All LE wrote: $(od -c <<<"$after_set_all" | head)"
[[ $(caption 6) == "1100 We" && $(caption 7) == "1100 We" ]] \
  || fail "damaged lines did not keep the values in force: $(line 6) $(line 7)"
near 8 176 || fail "the lit LE-1 changed with the damaged file: $(line 8)"
[[ $(caption 9) == "1100 We" ]] || fail "the next writer lost LE-2's value in force: $(line 9)"
# The six-slider window: LE-1's slider at 105 (1060 twips down), "Preset (=)"
# gives it to all, "Valide PW" applies and writes all six lines.
near 10 168 || fail "LE-1 did not take 105 from Valide PW: $(line 10)"
[[ $(caption 11) == "1050 We" ]] || fail "LE-6's PWR in after Valide PW: $(line 11)"
[[ $(cat "$app/ConsignePW.ini") == $'105\r\n105\r\n105\r\n105\r\n105\r\n105\r' ]] \
  || fail "Valide PW did not write six lines: $(od -c "$app/ConsignePW.ini" | head)"
grep -q 'ConsignePW.ini could not be read whole' "$app/Histo.txt" \
  || fail "the damage was not recorded: $(cat "$app/Histo.txt")"
echo "set_points: ok"
