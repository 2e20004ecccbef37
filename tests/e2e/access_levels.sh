#!/usr/bin/env bash
# The start password over the real binary, headless: the panel comes up
# after the start-up, a wrong password leaves it, the user password in
# another case gives the small user layout with the activated engines'
# controls only, and the File entry leads to the service layout.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/sim_cabinet.bash"
mkdir -p "$app"
# LE-1 and LE-2 activated, the start password on, the customer's name.
write_settings 2
sed -i '21s/.*/1\r/; 37s/.*/Acme Labs\r/' "$app/ParamLogStart.ini"

cat >"$work/levels.txt" <<'SCRIPT'
wait 300
dump Log.Picture12
dump Log.Label29(6)
set Log.Text1 nothing
click Log.OkStart
dump Log.Picture12
set Log.Text1 BlueWing
click Log.OkStart
wait 200
dump Log.Picture12
dump Log.ComOperStartLE2
dump Log.ComOperStartLE3
dump Log.mnuStartperatorMode
click Log.mnuStartperatorMode
set Log.Text1 harbour
click Log.OkStart
wait 200
dump Log.LeRow(1)
dump Log.mnuFunctions
quit
SCRIPT
out=$(timeout 30 "$bin" --headless --app-folder "$app" --script "$work/levels.txt" 2>&1) \
  || fail "script exited $?: $out"
dumps=$(grep -E '^Log\.' <<<"$out")
line() { sed -n "$1p" <<<"$dumps"; }
[[ $(line 1) == *"visible=1"* ]] || fail "the panel at start-up: $(line 1)"
[[ $(line 2) == *'caption="Acme Labs"'* ]] || fail "the customer's name: $(line 2)"
[[ $(line 3) == *"visible=1"* ]] || fail "a wrong password closed the panel: $(line 3)"
[[ $(line 4) == *"visible=0"* ]] || fail "the user password left the panel: $(line 4)"
[[ $(line 5) == *"visible=1"*"left=470 top=2180"* ]] || fail "LE-2's button: $(line 5)"
[[ $(line 6) == *"visible=0"* ]] || fail "LE-3 is not activated: $(line 6)"
[[ $(line 7) == *'caption="Start in Service Mode" visible=1'* ]] || fail "File entry: $(line 7)"
[[ $(line 8) == *"visible=1"* ]] || fail "LE-2's row at the service level: $(line 8)"
[[ $(line 9) == *"visible=1"* ]] || fail "the Functions menu: $(line 9)"
echo "access_levels: ok"
