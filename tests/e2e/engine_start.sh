#!/usr/bin/env bash
# A start from the LE table over a real serial path: the real binary, headless,
# against a simulated FADEC on a pseudo-terminal. The test box's "normal", the
# parameter read and its confirmation, then the start order, the green Start
# cell, the record, and the FADEC leaving phase 0.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/sim_cabinet.bash"
# LE-1 on COM1, activated; the other engines without a port.
start_cabinet 1

{
  connect_lines
  cat <<'SCRIPT'
click Log.Label26(0)
click Log.Label27(0)
wait 300
dump Log.Label27(0)
click BoiteStartTest.CmdNormal
wait 1200
dump OKTransfert.Label1
wait 3000
dump Log.Label27(0)
wait 2000
dump Log.Label29(0)
quit
SCRIPT
} >"$work/start.txt"
out=$(timeout 60 "$bin" --headless --app-folder "$app" --script "$work/start.txt") \
  || fail "script exited $?: $out"
dumps=$(grep -E '^(Log|OKTransfert)\.' <<<"$out")

light_blue='back=&H00FF8080&'
green='back=&H0000FF00&'
line() { sed -n "$1p" <<<"$dumps"; }
[[ $(line 1) == *"$light_blue"* ]] || fail "Start cell while the box waits: $(line 1)"
[[ $(line 2) == *'caption="Reading the settings on LE1 went well ! "'* ]] \
  || fail "confirmation: $(line 2)"
[[ $(line 3) == *"$green"* ]] || fail "Start cell after the read: $(line 3)"
[[ $(line 4) =~ caption=\"([0-9]+)\" ]] || fail "phase cell: $(line 4)"
[[ ${BASH_REMATCH[1]} != 0 ]] || fail "the FADEC is still in phase 0: $(line 4)"
grep -q $'LE1  Starting LE \r$' "$app/Histo.txt" || fail "no start record: $(cat "$app/Histo.txt")"
echo "engine_start: ok"
