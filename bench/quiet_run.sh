#!/usr/bin/env bash
# A measured run of the program as a user has it: lecontrol with its windows
# on a virtual display (Xvfb, 96 dpi) under a window manager (IceWM), six
# engines on fadec-sim's pseudo-terminals (a status frame every 200 ms each),
# connected and lit with START All. Once all six are lit it measures, over a
# window of SECONDS:
#   CPU       utime + stime of all its threads (/proc/PID/stat), % of one core
#   wake-ups  voluntary + involuntary context switches a second, summed over
#             all its threads (/proc/PID/task/*/status); in brackets the
#             voluntary ones alone (the wake-ups proper: involuntary ones
#             grow with the machine's load) and the main thread's alone
#   peak RSS  VmHWM at the window's end (the whole run's peak)
#   answers   the FADECs' answer delays within the window, all six ports
#             together, as fadec-sim measures them: from the last character of
#             a status frame on the (paced) wire to the first byte back
# and prints one line of a table per run. It builds nothing.
#
# Usage: bench/quiet_run.sh [--seconds N] [--open-every S] [--runs K] [all|main] [BUILD]
#   all    (default) every window that shows live values open: the charts at
#          50 ms (the chart pop-up's time base 0), the QTH, SHT and LFC alarm
#          windows (opened in turn: the program shows one at a time), the data
#          logger logging every minute, the error list, the activity log, the
#          start-up debugger, the hour counters and the FADEC I/O panel
#   main   the main window alone
#   BUILD  the build folder with lecontrol and tools/fadec-sim (default
#          build/default)
#   --seconds N     the measurement window, default 120
#   --open-every S  during the run, every S seconds, one more window (closed
#                   again before the next) or the charts' pop-up menu is
#                   opened, to catch the stall on opening in the answers' max;
#                   the pop-up is closed with Escape by xdotool, left out of
#                   the round without it
#   --runs K        K runs one after another, one line each (default 1)
# The machine's load average is printed beside each line: other work on the
# machine shows in the CPU and the answers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=120
open_every=0
runs=1
mode=all
build=$root/build/default
while (($#)); do
  case $1 in
    --seconds) seconds=${2:?}; shift 2 ;;
    --open-every) open_every=${2:?}; shift 2 ;;
    --runs) runs=${2:?}; shift 2 ;;
    all | main) mode=$1; shift ;;
    -h | --help) sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) build=$1; shift ;;
  esac
done
build=$(cd "$build" && pwd)
bin=$build/lecontrol
[[ -x $bin && -x $build/tools/fadec-sim ]] || { echo "no lecontrol and tools/fadec-sim in $build" >&2; exit 2; }
for tool in Xvfb icewm; do
  command -v $tool >/dev/null || { echo "$tool is needed (scripts/install-deps.sh shots)" >&2; exit 2; }
done
popup=0
if ((open_every > 0)) && command -v xdotool >/dev/null; then popup=1; fi

# The cabinet's port table and settings, as the end-to-end tests lay them.
source "$root/tests/e2e/lib/sim_cabinet.bash"
pids=()
finish() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  cleanup
}
trap finish EXIT

n=90
while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X$n ]] && break; sleep 0.1; done
[[ -e /tmp/.X11-unix/X$n ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$n
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
icewm >"$work/icewm.log" 2>&1 &
pids+=($!)
sleep 1

# The windows of `all`, each as the lines that open it; and the round of
# --open-every: "open lines|close lines" of windows `all` does not keep open.
all_lines() {
  cat <<'SCRIPT'
click Log.mnuTimeBase(0)
click Log.mnuHalogen
click Log.mnuSHTFenetre
click Log.mnuLfcControlAlarm
click Log.mnuCodeError
click Log.mnuhisto
click Log.mnuEspion
click Log.mnuArdwUptime
click Log.mnuReadFadecIo
click Log.mnuCreateDataLogger
wait 300
click Datalogger.Option1(1)
click Datalogger.Option2(1)
SCRIPT
  for k in 0 1 2 3 4 5 6 7; do echo "check Datalogger.Check1($k) 1"; done
  cat <<'SCRIPT'
click Datalogger.CmdInterval(0)
click Datalogger.Command1
set InterCMD1.Text1 bench
click InterCMD1.CmdWrite
click Datalogger.Activation
SCRIPT
}
round=()
if [[ $mode == main ]]; then
  round+=("click Log.mnuHalogen|close Halogen" "click Log.mnuSHTFenetre|close SHTPC"
    "click Log.mnuLfcControlAlarm|close ControlLfcAlarm" "click Log.mnuCodeError|close MessagesError"
    "click Log.mnuhisto|close Histo" "click Log.mnuEspion|close EspionStart"
    "click Log.mnuArdwUptime|close Usures" "click Log.mnuReadFadecIo|click Log.mnuReadFadecIo"
    "click Log.mnuCreateDataLogger|close Datalogger")
fi
round+=("click Log.mnuCoeff|close Coefficients" "click Log.mnuParameterVB|close ParamLogicielVB")
# A pop-up menu: the charts', or the I/O panel's where it covers the charts.
# The dump before it tells this script when to press Escape.
if ((popup)); then
  if [[ $mode == all ]]; then
    round+=("dump Log.mnuIoPopup"$'\n'"rightclick Log.Picture22|")
  else
    round+=("dump Log.mnuFonctions"$'\n'"rightclick Log.Picture13|")
  fi
fi

# The script: connect, START All, the windows; then the round, long enough
# for the lighting and the window, or a long wait. The run ends by SIGTERM.
run_script() {
  connect_lines
  # The windows a few seconds later: the activity log has its first starts.
  printf 'rightclick Log.Label27(0)\nanswer Yes\nwait 8000\n'
  [[ $mode == all ]] && all_lines
  if ((open_every > 0)); then
    local i=0 count=$(((seconds + 240) / open_every + 1)) entry
    while ((i < count)); do
      entry=${round[$((i % ${#round[@]}))]}
      printf '%s\nwait %d\n' "${entry%%|*}" $((open_every * 1000))
      [[ -n ${entry#*|} ]] && printf '%s\n' "${entry#*|}"
      i=$((i + 1))
    done
  fi
  echo "wait 100000000"
}

# Escape a second after each pop-up the program's output tells of.
popups_seen=0
escape_due=()
watch_popups() {
  ((popup)) || return 0
  local now seen
  now=$(date +%s%N)
  seen=$(grep -cE '^Log\.mnu(Fonctions|IoPopup)' "$work/out.txt" || true)
  while ((popups_seen < seen)); do
    escape_due+=($((now + 1000000000)))
    popups_seen=$((popups_seen + 1))
  done
  if ((${#escape_due[@]} > 0 && escape_due[0] <= now)); then
    xdotool key Escape || true
    escape_due=("${escape_due[@]:1}")
  fi
}
pause() { # SECONDS, watching for pop-ups meanwhile
  local end=$(($(date +%s%N) + $1 * 1000000000))
  while (($(date +%s%N) < end)); do
    watch_popups
    sleep 0.25
  done
}

ticks() { awk '{print $14 + $15}' "/proc/$prog/stat"; }
# Context switches: all, voluntary, the main thread's.
wakeups() {
  { cat /proc/"$prog"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {s += $2} /^voluntary/ {v += $2}
      END {printf "%d %d ", s, v}'
    awk '/ctxt_switches/ {s += $2} END {print s}' "/proc/$prog/status"; }
}
sim_block() { # the stats fadec-sim printed last: one line a port and the all-ports line
  grep -E '^(COM[0-9]+: frames|all ports:)' "$work/sim.txt" | tail -7
}
stats_now() { # asks fadec-sim for its stats; its answer delays start afresh
  local before
  before=$(grep -c '^all ports:' "$work/sim.txt" || true)
  kill -USR1 "$pid"
  for _ in $(seq 40); do
    (($(grep -c '^all ports:' "$work/sim.txt" || true) > before)) && return 0
    sleep 0.05
  done
  fail "fadec-sim gave no stats"
}

label=$mode
if ((open_every > 0)); then
  what="a window"
  ((popup)) && what+=" or menu"
  label+=", $what opened every $open_every s"
fi
printf '| run | CPU (one core) | wake-ups a second (voluntary, main thread) | peak RSS | answers (median / p99 / max) | load |\n'
printf '|---|---|---|---|---|---|\n'
for _ in $(seq "$runs"); do
  rm -rf "$app"
  start_cabinet 6 --stats
  sed -i '47s/.*/1\r/' "$app/ParamLogStart.ini" # QTH lamps fitted: the QTH alarm window opens
  run_script >"$work/run.txt"
  "$bin" --app-folder "$app" --script "$work/run.txt" >"$work/out.txt" 2>"$work/err.txt" &
  prog=$!
  pids+=("$prog")
  popups_seen=0
  escape_due=()

  # Lit: fadec-sim tells each engine's phase; the last look starts the window.
  lit=0
  for _ in $(seq 90); do
    pause 2
    kill -0 "$prog" 2>/dev/null || fail "lecontrol ended: $(tail -3 "$work/err.txt")"
    stats_now
    if [[ $(sim_block | grep -c 'phase 5,') -eq 6 ]]; then lit=1; break; fi
  done
  ((lit)) || fail "not all six lit: $(sim_block)"

  t0=$(ticks); w0=$(wakeups); s0=$(date +%s.%N)
  pause "$seconds"
  t1=$(ticks); w1=$(wakeups); s1=$(date +%s.%N)
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$prog/status")
  stats_now
  block=$(sim_block)
  load=$(cut -d' ' -f1 /proc/loadavg)
  kill -TERM "$prog"
  wait "$prog" || true
  kill -TERM "$pid"
  wait "$pid" || true
  pid=
  if grep -q '^script line' "$work/err.txt"; then
    echo "script: $(grep '^script line' "$work/err.txt")" >&2
  fi
  lit_at_end=$(grep -c 'phase 5,' <<<"$block" || true)
  ((lit_at_end == 6)) || echo "warning: $((6 - lit_at_end)) engines out of phase 5 at the end" >&2

  hz=$(getconf CLK_TCK)
  awk -v label="$label, $seconds s" -v t0="$t0" -v t1="$t1" -v s0="$s0" -v s1="$s1" -v hz="$hz" \
      -v w0="$w0" -v w1="$w1" -v hwm="$hwm" -v load="$load" '
    /^all ports:/ { n = $5; sub(",", "", n); median = $8; p99 = $10; max = $12 }
    END {
      s = s1 - s0
      split(w0, a); split(w1, b)
      printf "| %s | %.2f %% | %.0f (%.0f, %.0f) | %.1f MB | %s / %s / %s ms (%d answers) | %s |\n",
             label, 100 * (t1 - t0) / hz / s, (b[1] - a[1]) / s, (b[2] - a[2]) / s,
             (b[3] - a[3]) / s, hwm / 1024, median, p99, max, n, load
    }' <<<"$block"
done
