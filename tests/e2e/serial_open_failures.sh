#!/usr/bin/env bash
# Ports that cannot be opened stay closed without a word in the windows, and
# each gets one line on standard error naming the COM number, the device and
# the reason, however often the port test tries again: a COM link that leads
# nowhere (no such device), a device the user may not open (permission
# denied), a device another COM number holds (busy).
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/script_lines.bash"
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [[ -f $work/err ]] && sed 's/^/  | /' "$work/err" >&2; exit 1; }

app=$work/app
mkdir -p "$app/dev"
ln -s "$work/unplugged" "$app/dev/COM1"
: >"$work/locked"
chmod 600 "$work/locked"
ln -s "$work/locked" "$app/dev/COM2"

# Root opens everything: the permission case then runs as nobody.
run=("$bin")
denied=1
if [[ $(id -u) -eq 0 ]]; then
  chmod 755 "$work"
  if command -v runuser >/dev/null && runuser -u nobody -- test -x "$bin"; then
    run=(runuser -u nobody -- "$bin")
  else
    denied=0
  fi
else
  chmod 000 "$work/locked"
fi

# COM3 and COM4 lead to one pseudo-terminal without a FADEC: COM3 opens, is
# found unsynchronised and reopened by the port test, with the others tried
# again each time.
busy=0
if command -v socat >/dev/null; then
  socat pty,raw,echo=0,link="$work/pty" pty,raw,echo=0,link="$work/far" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do [[ -e $work/pty && -e $work/far ]] && break; sleep 0.05; done
  [[ -e $work/pty ]] || fail "socat made no pseudo-terminal"
  chmod 666 "$(readlink -f "$work/pty")"
  ln -s "$work/pty" "$app/dev/COM3"
  ln -s "$work/pty" "$app/dev/COM4"
  busy=1
fi
for n in 1 2 3 4 5 6; do
  if ((n <= 4)); then printf '"%d"\r\n"1"\r\n' "$n"; else printf '"0"\r\n"0"\r\n'; fi
done >"$app/ParamComx.ini"
chmod -R a+rwX "$app"

{
  connect_lines
  cat <<'SCRIPT'
wait 3000
dump Log.List3
wait 4500
dump Log.List3
quit
SCRIPT
} >"$work/script.txt"
chmod 644 "$work/script.txt"
timeout 60 "${run[@]}" --headless --app-folder "$app" --script "$work/script.txt" \
  >"$work/out" 2>"$work/err" || fail "the program exited $?"

! grep -q '^box ' "$work/out" || fail "a box was shown: $(grep '^box ' "$work/out")"
told() {  # told N TEXT: the one line about COMN is TEXT
  local lines
  lines=$(grep "^lecontrol: COM$1: " "$work/err" || true)
  [[ $(grep -c . <<<"$lines") -eq 1 ]] || fail "COM$1: expected one line, got: $lines"
  [[ $lines == "$2" ]] || fail "COM$1: $lines"
}
told 1 "lecontrol: COM1: cannot open $app/dev/COM1 -> $work/unplugged: no such device"
if ((denied)); then
  told 2 "lecontrol: COM2: cannot open $app/dev/COM2 -> $work/locked: permission denied (add the user to the dialout group: sudo adduser \$USER dialout, then log in again)"
fi
if ((busy)); then
  ! grep -q '^lecontrol: COM3: ' "$work/err" || fail "COM3 opened, yet: $(grep COM3 "$work/err")"
  told 4 "lecontrol: COM4: cannot open $app/dev/COM4 -> $(readlink -f "$work/pty"): busy (another program, or another COM number of this one, has it open)"
  # The port test did try again meanwhile.
  grep -q 'Activating ComX' "$work/out" || fail "the port test never reopened the ports"
fi
echo "serial_open_failures: ok (permission case: $denied, busy case: $busy)"
