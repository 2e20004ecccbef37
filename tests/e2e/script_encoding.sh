#!/usr/bin/env bash
# The real binary, headless, reading scripts: a UTF-8 script (with and without
# a byte-order mark) reaches a control by its accented caption and says
# nothing about its encoding; the same script saved in the Windows code page
# still runs, and the program says once on standard error how it read it.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

script() { # caption bytes, prefix bytes
  printf '%sclick Log.mnuEspion\nclick EspionStart."%s"\ndump EspionStart.OptionFrancais\nquit\n' "$2" "$1"
}

run() { # name: the dump on $work/NAME.out, standard error on $work/NAME.err
  timeout 30 "$bin" --headless --app-folder "$work/app" --script "$work/$1.txt" \
    >"$work/$1.out" 2>"$work/$1.err" || fail "$1: exited $?: $(cat "$work/$1.err")"
  grep -q '^EspionStart\.OptionFrancais option caption="Fran'$'\xc3\xa7''ais".* checked=1' \
    "$work/$1.out" || fail "$1: the option was not chosen: $(cat "$work/$1.out")"
}

script $'Fran\xc3\xa7ais' '' >"$work/utf8.txt"
script $'Fran\xc3\xa7ais' $'\xef\xbb\xbf' >"$work/bom.txt"
script $'Fran\xe7ais' '' >"$work/cp1252.txt"

for name in utf8 bom; do
  run "$name"
  [[ ! -s $work/$name.err ]] || fail "$name: said on standard error: $(cat "$work/$name.err")"
done
run cp1252
[[ $(cat "$work/cp1252.err") == "lecontrol: script $work/cp1252.txt is not UTF-8: read as Windows-1252" ]] \
  || fail "cp1252: standard error was: $(cat "$work/cp1252.err")"
echo "script_encoding: ok"
