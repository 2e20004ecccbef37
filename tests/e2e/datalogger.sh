#!/usr/bin/env bash
# The data logger with the real binary, headless, on the demo cabinet: LE-1
# and LE-2 activated and connected, LE-1 lit with its readings fixed by `sim`
# lines, LE-3 neither. A ";" CSV of LPC, LFC and MAT every minute into "run1":
# the first pass writes header blocks only, the second one record for the lit
# engine; NS.ini and TypeFile.ini as the separator click and the start wrote
# them. When LibreOffice is installed, it reads the record's values as
# numbers in their columns (the check is skipped otherwise).
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/script_lines.bash"
work=$(mktemp -d)
app=$work/app
prog=
cleanup() {
  if [[ -n $prog ]]; then kill "$prog" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A first run lays the default settings; then LE-1 and LE-2 are activated and
# given the demo cabinet's COM1 and COM2.
printf 'wait 500\nquit\n' >"$work/first.txt"
timeout 30 "$bin" --headless --demo --app-folder "$app" --script "$work/first.txt" >/dev/null \
  || fail "first run"
sed -i '1s/.*/1\r/; 2s/.*/1\r/' "$app/ParamLogStart.ini"
printf '"1"\r\n"1"\r\n"2"\r\n"1"\r\n' >"$app/ParamComx.ini"
for _ in 3 4 5 6; do printf '"0"\r\n"0"\r\n' >>"$app/ParamComx.ini"; done

{
  connect_lines
  cat <<'SCRIPT'
sim 1 field 12 118
sim 1 field 13 42
sim 1 field 10 64
click Log.mnuCreateDataLogger
wait 200
click Datalogger.Option1(1)
click Datalogger.Option2(1)
check Datalogger.Check1(0) 1
check Datalogger.Check1(1) 1
check Datalogger.Check1(7) 1
click Datalogger.CmdInterval(0)
click Datalogger.Command1
set InterCMD1.Text1 run1
click InterCMD1.CmdWrite
click Datalogger.Activation
click Log.Label26(0)
click Log.Label27(0)
click BoiteStartTest.CmdNormal
wait 61000
dump Log.Label29(0)
wait 60000
quit
SCRIPT
} >"$work/log.txt"
"$bin" --headless --demo --app-folder "$app" --script "$work/log.txt" >"$work/out.txt" 2>&1 &
prog=$!
# The files as the first pass left them: the script's dump says when.
for _ in $(seq 1800); do
  grep -q '^Log\.Label29(0)' "$work/out.txt" && break
  kill -0 "$prog" 2>/dev/null || break
  sleep 0.05
done
grep -q '^Log\.Label29(0) label caption="5"' "$work/out.txt" || fail "LE-1 not lit: $(cat "$work/out.txt")"
data=$app/Datalogger
header=$'\r\n[CNT ];[Date];[Time];[LPC ];[LFC ];[MAT ]\r\n[CNT ];[Date];[Time];[AU  ];[%   ];[\xb0C/F]\r\n \r\n'
first_le1=$(cat "$data/run1_LE1.csv"; echo x)
[[ ${first_le1%x} == "$header" ]] || fail "LE-1 after the first pass: $(od -c "$data/run1_LE1.csv" | head)"
wait "$prog" || fail "script exited $?: $(cat "$work/out.txt")"
prog=

le1=$(cat "$data/run1_LE1.csv"; echo x)
le1=${le1%x}
[[ ${le1:0:${#header}} == "$header" ]] || fail "LE-1's header: $(od -c "$data/run1_LE1.csv" | head)"
record=${le1:${#header}}
[[ $record =~ ^1\;[0-9./\ -]{10}\;[0-9]{2}:[0-9]{2}:[0-9]{2}\;118\;42\;64\ $'\r\n'$ ]] \
  || fail "LE-1's record: $(od -c <<<"$record")"
le2=$(cat "$data/run1_LE2.csv"; echo x)
[[ ${le2%x} == "$header" ]] || fail "LE-2 is not lit and got: $(od -c "$data/run1_LE2.csv" | head)"
[[ ! -e $data/run1_LE3.csv ]] || fail "LE-3 is not activated and has a file"
[[ ! -e $data/run1.csv ]] || fail "the chosen name itself was written"

[[ $(od -An -c "$app/NS.ini" | tr -s ' ') == ' \r \n \r \n 0 \r \n 1 \r \n' ]] \
  || fail "NS.ini: $(od -c "$app/NS.ini")"
expected_type=$'1\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n'
expected_type+="$data/run1.csv"$'\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n'
type_file=$(cat "$app/TypeFile.ini"; echo x)
[[ ${type_file%x} == "$expected_type" ]] || fail "TypeFile.ini: $(od -c "$app/TypeFile.ini" | head -20)"

if command -v soffice >/dev/null 2>&1; then
  # ";" separated, '"' quoting, Windows-1252, from line 1.
  timeout 120 soffice --headless --infilter="Text - txt - csv (StarCalc):59,34,1,1" \
    --convert-to fods --outdir "$work/calc" "$data/run1_LE1.csv" >/dev/null 2>&1 \
    || fail "LibreOffice could not read run1_LE1.csv"
  python3 - "$work/calc/run1_LE1.fods" <<'PY' || fail "LibreOffice read the record differently"
import sys
import xml.etree.ElementTree as ET
T = "{urn:oasis:names:tc:opendocument:xmlns:table:1.0}"
O = "{urn:oasis:names:tc:opendocument:xmlns:office:1.0}"
rows = []
for row in ET.parse(sys.argv[1]).iter(T + "table-row"):
    cells = []
    for cell in row:
        repeat = int(cell.get(T + "number-columns-repeated", "1"))
        value = (cell.get(O + "value-type"), cell.get(O + "value"))
        cells.extend([value] * min(repeat, 16))
    rows.append(cells)
record = [r for r in rows if r and r[0] == ("float", "1")]
assert record, rows
cells = record[0]
assert cells[3:6] == [("float", "118"), ("float", "42"), ("float", "64")], cells
PY
else
  echo "datalogger: LibreOffice is not installed, the spreadsheet check is skipped"
fi
echo "datalogger: ok"
