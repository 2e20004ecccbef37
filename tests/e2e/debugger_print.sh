#!/usr/bin/env bash
# The start-up debugger's list printed by the real binary, headless, on the
# demo cabinet. With no printer installed the document is a PDF in the
# application folder; pdftotext reads it back: the first 76 list lines on
# page one and the rest on page two, each page under the header.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/script_lines.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if ! command -v pdftotext >/dev/null; then
  echo "debugger_print: skipped (pdftotext is missing)"
  exit 0
fi
if command -v lpstat >/dev/null && lpstat -d 2>/dev/null | grep -q 'default destination:'; then
  echo "debugger_print: skipped (a printer is installed: the document would go to it)"
  exit 0
fi

app=$work/app
mkdir -p "$app"
# LE-1 on COM1, activated; the other engines without a port.
printf '"1"\r\n"1"\r\n' >"$app/ParamComx.ini"
for _ in 2 3 4 5 6; do printf '"0"\r\n"0"\r\n' >>"$app/ParamComx.ini"; done
# The settings: LE-1 activated, the rest as a first run writes them.
for line in $(seq 51); do
  case $line in
    1 | 26 | 44 | 45) value=1 ;;
    37) value=Calderway ;;
    38 | 39 | 40) value=255 ;;
    *) value=0 ;;
  esac
  printf '%s\r\n' "$value" >>"$app/ParamLogStart.ini"
done

# The FADEC reports step 0 until the start order is in force, then steps 150
# on, each held 400 ms (the debugger looks every 330 ms): one line a step.
{
  connect_lines
  printf 'sim 1 field 5 0\nclick Log.mnuEspion\n'
  start_lines 1
  echo 'wait 4000'
  for s in $(seq 150 233); do printf 'sim 1 field 5 %d\nwait 400\n' "$s"; done
  cat <<'SCRIPT'
dump EspionStart.List1
click EspionStart.PrintList1
wait 500
quit
SCRIPT
} >"$work/debugger.txt"

out=$(timeout 90 "$bin" --headless --demo --app-folder "$app" --script "$work/debugger.txt") \
  || fail "script exited $?: $out"
grep -q '^box ' <<<"$out" && fail "a message box opened: $(grep '^box ' <<<"$out")"

# The list as the window held it, one line each, blanks squeezed (the PDF's
# text is laid out anew).
squeeze() { sed -E 's/^ +//; s/ +$//; s/ +/ /g'; }
mapfile -t items < <(sed -nE 's/^EspionStart\.List1\[[0-9]+\]="(.*)"$/\1/p' <<<"$out" | squeeze)
((${#items[@]} > 76 && ${#items[@]} <= 152)) || fail "the list holds ${#items[@]} lines"

shopt -s nullglob
pdfs=("$app"/Print-*.pdf)
((${#pdfs[@]} == 1)) || fail "expected one PDF in the application folder, found ${#pdfs[@]}"
text=$(pdftotext -layout "${pdfs[0]}" -)
mapfile -t -d $'\f' pages <<<"$text"
page() { printf '%s' "${pages[$1]}" | squeeze | sed '/^$/d'; }
[[ -z $(printf '%s' "${pages[2]:-}" | tr -d '[:space:]') ]] || fail "more than two pages"

expected_page() {
  echo "Print Debugger - Stamp"
  printf -- '-%.0s' $(seq 40)
  echo
  printf '%s\n' "${items[@]:$1:$2}"
}
diff <(expected_page 0 76) <(page 0) >"$work/p1.diff" || fail "page one: $(cat "$work/p1.diff")"
diff <(expected_page 76 76) <(page 1) >"$work/p2.diff" || fail "page two: $(cat "$work/p2.diff")"
echo "debugger_print: ok (${#items[@]} lines on two pages)"
