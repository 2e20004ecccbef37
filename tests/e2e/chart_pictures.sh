#!/usr/bin/env bash
# Chart pictures from the real binary, headless, on the demo cabinet: with
# "Auto-Save (Out of screen)" and a 50 ms time base, LE-1 and LE-2 in phase 5
# each leave one picture per screen in Img, numbered across both engines;
# LE-1 entering phase 6 leaves LE1-0000.bmp. Every picture is a 24-bit BMP of
# 467 x 281 pixels that holds the chart: the yellow phase ticks at the top,
# the grey shading of phase 6.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/script_lines.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
app=$work/app
mkdir -p "$app"
printf '"1"\r\n"1"\r\n"2"\r\n"1"\r\n' >"$app/ParamComx.ini"
for _ in 3 4 5 6; do printf '"0"\r\n"0"\r\n' >>"$app/ParamComx.ini"; done

{
  connect_lines
  cat <<'SCRIPT'
rightclick Log.Picture13
click Log.mnuTimeBase(0)
rightclick Log.Picture13
click Log.mnuAutoSaveScreen
sim 1 field 1 5
wait 500
sim 2 field 1 5
wait 26000
sim 1 field 1 6
wait 1500
dump Log.mnuAutoSaveScreen
quit
SCRIPT
} >"$work/pictures.txt"
out=$(timeout 90 "$bin" --headless --demo --app-folder "$app" --script "$work/pictures.txt") \
  || fail "script exited $?: $out"
[[ $out == *'Log.mnuAutoSaveScreen'*'checked=1'* ]] || fail "Auto-Save not checked: $out"

names=$(cd "$app/Img" && ls)
[[ $names == $'LE1-0000.bmp\nLE1-0001.bmp\nLE2-0002.bmp' ]] || fail "pictures in Img: $names"
[[ -z $(ls "$app/Screen") ]] || fail "pictures in Screen: $(ls "$app/Screen")"

u32() { od -An -tu4 -j"$2" -N4 "$1" | tr -d ' '; }
u16() { od -An -tu2 -j"$2" -N2 "$1" | tr -d ' '; }
# The colour at (x, y) as "r g b": rows run bottom-up, 1404 bytes each.
pixel() {
  local off=$((54 + (280 - $3) * 1404 + 3 * $2))
  od -An -tu1 -j"$off" -N3 "$1" | awk '{print $3, $2, $1}'
}
for f in "$app"/Img/*.bmp; do
  [[ $(head -c2 "$f") == BM ]] || fail "$f: not a BMP"
  [[ $(u32 "$f" 18) == 467 && $(u32 "$f" 22) == 281 ]] || fail "$f: $(u32 "$f" 18) x $(u32 "$f" 22)"
  [[ $(u16 "$f" 28) == 24 && $(u32 "$f" 30) == 0 ]] || fail "$f: not 24-bit uncompressed"
  [[ $(stat -c %s "$f") == $((54 + 281 * 1404)) ]] || fail "$f: $(stat -c %s "$f") bytes"
done

# The phase-6 picture: somewhere on row 0 the yellow tick of phase 6, and the
# column just before it shaded in grey 87 from row 30 down.
p6=$app/Img/LE1-0000.bmp
tick=
for x in $(seq 0 466); do
  if [[ $(pixel "$p6" "$x" 0) == "255 255 0" ]]; then tick=$x; fi
done
[[ -n $tick ]] || fail "no phase tick in $p6"
[[ $(pixel "$p6" $((tick - 1)) 30) == "87 87 87" ]] || fail "no phase-6 shading: $(pixel "$p6" $((tick - 1)) 30)"
[[ $(pixel "$p6" $((tick - 1)) 29) == "0 0 0" ]] || fail "shading above row 30"
echo "chart_pictures: ok"
