# Shared by the end-to-end scripts that run the real binary against fadec-sim:
# a scratch folder removed on exit, `fail`, and a cabinet of N simulated
# FADECs on pseudo-terminals linked as <app>/dev/COM1..COMN, with the port
# table giving LE n COMn, activated, for n = 1..N, and the software settings
# (the defaults) activating LE-1..LE-N.
# Usage: source it with the binary's path in $bin, then `start_cabinet N`;
# arguments after N go to fadec-sim, and its standard input is $sim_input when
# set (a fifo for fault commands), /dev/null otherwise. The script lines of
# script_lines.bash come with it.

source "$(dirname "${BASH_SOURCE[0]}")/script_lines.bash"
sim="$(dirname "$bin")/tools/fadec-sim"
work=$(mktemp -d)
app=$work/app
pid=
cleanup() {
  if [[ -n $pid ]]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

start_cabinet() {
  local count=$1 n
  shift
  mkdir -p "$app"
  "$sim" --count "$count" --dir "$app/dev" "$@" <"${sim_input:-/dev/null}" >"$work/sim.txt" 2>&1 &
  pid=$!
  for _ in $(seq 200); do [[ -e $app/dev/COM$count ]] && break; sleep 0.05; done
  [[ -e $app/dev/COM$count ]] || fail "fadec-sim not ready: $(cat "$work/sim.txt")"
  : >"$app/ParamComx.ini"
  for n in 1 2 3 4 5 6; do
    if ((n <= count)); then
      printf '"%d"\r\n"1"\r\n' "$n" >>"$app/ParamComx.ini"
    else
      printf '"0"\r\n"0"\r\n' >>"$app/ParamComx.ini"
    fi
  done
  write_settings "$count"
}

# ParamLogStart.ini with its default lines and LE-1..LE-N activated.
write_settings() {
  local count=$1 line value
  : >"$app/ParamLogStart.ini"
  for line in $(seq 51); do
    case $line in
      [1-6]) value=$((line <= count ? 1 : 0)) ;;
      26 | 44 | 45) value=1 ;;
      37) value=Calderway ;;
      38 | 39 | 40) value=255 ;;
      *) value=0 ;;
    esac
    printf '%s\r\n' "$value" >>"$app/ParamLogStart.ini"
  done
}
