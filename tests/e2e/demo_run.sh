#!/usr/bin/env bash
# The README's run command without a display (scripts/demo.sh, as
# scripts/run.sh calls it): a fresh folder is prepared with the six engines
# activated on COM1..COM6, the demonstration connects, starts LE-1 with
# "normal", prints the table every second while LE-1 goes through phases 1
# to 5, stops it, and ends by itself.
set -euo pipefail
bin=$1
demo="$(dirname "$0")/../../scripts/demo.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

timeout 100 env -u DISPLAY -u WAYLAND_DISPLAY bash "$demo" "$bin" "$work/demo" >"$work/out" 2>"$work/err" \
  || fail "the demonstration exited $?: $(cat "$work/err")"
[[ ! -s $work/err ]] || fail "standard error: $(cat "$work/err")"
printf '"%s"\r\n' 1 1 2 1 3 1 4 1 5 1 6 1 | cmp -s - "$work/demo/ParamComx.ini" \
  || fail "port table: $(od -c "$work/demo/ParamComx.ini")"
[[ $(head -6 "$work/demo/ParamLogStart.ini" | tr -d '\r' | tr '\n' ' ') == "1 1 1 1 1 1 " ]] \
  || fail "engines not activated: $(head -6 "$work/demo/ParamLogStart.ini")"

# LE-1's phase, a line per printed table: 0 before the start, 1 to 5 in
# order, then the stop takes it out of 5.
phases=$(awk '$1 == "LE1" { print $2 }' "$work/out" | grep -v -- '---' | uniq | tr '\n' ' ')
[[ $phases == "0 1 2 3 4 5 "* ]] || fail "LE-1 went through: $phases"
last=$(awk '$1 == "LE1" { p = $2 } END { print p }' "$work/out")
[[ $last != 5 ]] || fail "LE-1 still in phase 5 at the end: $phases"
for n in 2 3 4 5 6; do
  grep -qE "^LE$n +0 +0 +yes" "$work/out" || fail "LE-$n never connected"
done
echo "demo_run: ok ($phases)"
