#!/usr/bin/env bash
# Ctrl-C ends a headless run in order, as Quit does once answered: the demo
# cabinet connected and printing its table, SIGINT makes the program say so,
# close without a question and end with 130; SIGTERM the same with 143.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/script_lines.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

{
  connect_lines
  printf 'wait 58500\nquit\n'
} >"$work/script.txt"
for case in INT:130:interrupted TERM:143:terminated; do
  IFS=: read -r signal expected word <<<"$case"
  # env resets the signal, which a run in the background of a script would
  # have ignored from its start; timeout sends it 6 s into the run, and kills
  # the program should it not have ended 10 s later.
  set +e
  timeout --preserve-status -k 10 -s "$signal" 6 env --default-signal="$signal" \
    "$bin" --headless --demo --print-table --app-folder "$work/app" --script "$work/script.txt" \
    >"$work/out" 2>"$work/err"
  status=$?
  set -e
  [[ $status -eq $expected ]] || fail "SIG$signal: status $status, expected $expected; $(cat "$work/err")"
  [[ $(cat "$work/err") == "lecontrol: $word, closing as Quit does" ]] \
    || fail "SIG$signal: standard error was: $(cat "$work/err")"
  grep -q '^LE1 ' "$work/out" || fail "SIG$signal: no LE table before the signal"
  ! grep -q '^box ' "$work/out" || fail "SIG$signal: a box was shown: $(grep '^box ' "$work/out")"
done
echo "interrupt: ok"
