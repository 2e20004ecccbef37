#!/usr/bin/env bash
# The real binary where the machine differs from a desktop: a display that
# cannot be reached ends the program with one line and status 1; a system
# without a locale writes its dates as yyyy-MM-dd.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A display number nobody serves: no X socket, no lock file.
n=99
while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
set +e
err=$(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=":$n" \
  timeout 30 "$bin" --app-folder "$work/app" 2>&1 >/dev/null)
status=$?
set -e
[[ $status -eq 1 ]] || fail "exit status $status, expected 1; said: $err"
[[ $err == "lecontrol: cannot open the display :$n; --headless runs without one" ]] \
  || fail "expected one line naming the display and --headless, got: $err"
[[ ! -e "$work/app" ]] || fail "the application folder was made for a run that never started"

# An unreadable set-point file is replaced at start-up, with an activity record.
mkdir -p "$work/app"
printf 'abc\n' >"$work/app/ConsignePW.ini"
cat >"$work/quit.txt" <<'SCRIPT'
wait 500
quit
SCRIPT
LC_ALL=C LANG=C timeout 30 "$bin" --headless --app-folder "$work/app" --script "$work/quit.txt" \
  >"$work/out.txt" || fail "headless run in the C locale exited $?"
[[ -s "$work/app/Histo.txt" ]] || fail "no activity record written"
today=$(date +%Y-%m-%d)
yesterday=$(date -d yesterday +%Y-%m-%d)  # a run across midnight
grep -qE "^  [0-9:]{8}    ($today|$yesterday)    000    ConsignePW.ini" "$work/app/Histo.txt" \
  || fail "no record dated $today in: $(cat "$work/app/Histo.txt")"
echo "display_and_locale: ok"
