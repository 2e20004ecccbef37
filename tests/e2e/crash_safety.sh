#!/usr/bin/env bash
# Crash safety of the real binary: the demo cabinet (six engines) driven by a
# random script that writes every kind of file the program writes (settings
# files, the set-point file, the activity log and its tidy, data-logger files,
# chart pictures), killed with SIGKILL at a random moment, again and again;
# every other life at the start of the first write after that moment.
# After each kill every file is the old one or the new one, whole; an
# appended file holds every line reported written, in order, whole lines
# only; nothing else is left but the temporaries of a cut write, which the
# next start removes.
#
# What was written and when: LEC_WRITE_TRACE (platform/text_file_write.cpp)
# has the program tell each write before it starts it (with the new content's
# cksum) and once it is done.
#
# LEC_CRASH_KILLS kills (20 by default, about a minute); LEC_CRASH_SEED seeds the scripts and
# the moments (printed, so that a run can be repeated); LEC_CRASH_MAX_MS is the
# longest life before a kill (5000 by default); every LEC_CRASH_LONG_EVERY-th
# life (0, never, by default) lasts past the data logger's one-minute pass.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/sim_cabinet.bash"

kills=${LEC_CRASH_KILLS:-20}
seed=${LEC_CRASH_SEED:-$(date +%s)}
max_ms=${LEC_CRASH_MAX_MS:-5000}
long_every=${LEC_CRASH_LONG_EVERY:-0}
echo "crash_safety: $kills kills, seed $seed"
RANDOM=$seed

mkdir -p "$app"
write_settings 6
for n in 1 2 3 4 5 6; do printf '"%d"\r\n"1"\r\n' "$n" >>"$app/ParamComx.ini"; done

# --- The lives' scripts ---

# Writes that need no engine: the settings window, the LFC alarm window, the
# activity log window (its tidy rewrites the log).
quiet_action() {
  case $((RANDOM % 3)) in
    0) printf 'click Log.mnuParameterVB\nclose ParamLogicielVB\n' ;;
    1) printf 'click Log.mnuLfcControlAlarm\nset ControlLfcAlarm.VScroll1(0) %d\nclick ControlLfcAlarm.mnuQuit\n' $((RANDOM % 10)) ;;
    2) printf 'click Log.mnuhisto\nclose Histo\n' ;;
  esac
}

# Writes once the link runs: FADEC error codes (activity records), phase 6
# (a chart picture), a power set-point (ConsignePW.ini) and the port window's
# OK (ParamComx.ini).
# LE-1 stays lit, so that its set-point can be changed once loaded ($1 = 1).
engine_action() {
  local n=$((2 + RANDOM % 5)) lit=$1
  local codes=(1 2 7 8 9 10 11 12 13 14 15 16 17 18 19 20)  # not the fan errors, which stop
  case $((RANDOM % 5)) in
    0) printf 'sim %d field 9 %d\n' $((n - RANDOM % 2)) "${codes[RANDOM % ${#codes[@]}]}" ;;
    1) printf 'sim %d field 1 6\n' "$n" ;;
    2) printf 'sim %d field 1 5\n' "$n" ;;
    3) if ((lit)); then
         printf 'click Log.Label26(0)\nset Log.VScroll1 %d\nclick Log.PWIndividuel\n' $((60 + RANDOM % 60))
       fi ;;
    4) printf 'click Log.ActiveDesactiveRS232\nclick ConfigurationRS232.Command1\n' ;;
  esac
}

# A life's script: quiet writes until the link can be connected (3 s after
# the start), then the link, the charts at their fastest with Auto-Save, the
# data logger every minute, and any writes, for longer than any life.
life_script() {
  local life=$1 ms=200
  echo "wait 200"
  while ((ms < 3300)); do
    quiet_action
    local pause=$((20 + RANDOM % 150))
    echo "wait $pause"
    ms=$((ms + pause))
  done
  cat <<SCRIPT
click Log.ActiveDesactiveRS232
click ConfigurationRS232.Command1
SCRIPT
  for n in 1 2 3 4 5 6; do echo "sim $n field 1 5"; done
  cat <<SCRIPT
rightclick Log.Picture13
click Log.mnuTimeBase(0)
rightclick Log.Picture13
click Log.mnuAutoSaveScreen
click Log.mnuCreateDataLogger
wait 200
click Datalogger.Option1(1)
click Datalogger.Option2(1)
check Datalogger.Check1(0) 1
check Datalogger.Check1(1) 1
click Datalogger.CmdInterval(0)
click Datalogger.Command1
set InterCMD1.Text1 life$((life % 3))
click InterCMD1.CmdWrite
click Datalogger.Activation
SCRIPT
  local lit=$((ms + 1000))  # LE-1's set-point can be changed once it is loaded
  while ((ms < 75000)); do
    if ((RANDOM % 2)); then quiet_action; else engine_action $((ms > lit)); fi
    local pause=$((20 + RANDOM % 200))
    echo "wait $pause"
    ms=$((ms + pause))
  done
  echo "wait 600000"
}

# --- The check after each kill ---

# "cksum size" of every file under the application folder, by path.
declare -A before now
sums() {
  local -n into=$1
  into=()
  local ck size f
  while read -r ck size f; do
    into[$f]="$ck $size"
  done < <(find "$app" -type f -exec cksum {} +)
}
snapshot() { sums before; }

is_temporary() { [[ $1 =~ \.tmp-[A-Za-z0-9]{6}$ ]]; }

# The hex of a file from byte `from` (0-based) on.
hex_from() { tail -c +$(($2 + 1)) "$1" | xxd -p | tr -d '\n'; }

# Whether `path` holds the base content (cksum, size; "-" for a file that was
# absent) followed by exactly the lines appended since, in hex.
holds() {
  local path=$1 base=$2 tail=$3
  local ck=${base% *} size=${base#* }
  if [[ $base == - ]]; then
    if [[ ! -e $path ]]; then [[ -z $tail ]]; return; fi
    ck=4294967295 size=0
  fi
  [[ -f $path ]] || return 1
  (($(stat -c %s "$path") >= size)) || return 1
  [[ $(head -c "$size" "$path" | cksum | awk '{print $1}') == "$ck" ]] || return 1
  [[ $(hex_from "$path" "$size") == "$tail" ]]
}

# Reads the trace of one life and prints, for each file it wrote, the states
# the file may be in after the kill: "path<TAB>base<TAB>tail", base being
# "cksum size" or "=" for the content before the life, tail the hex of the
# lines appended after it. Two states when the kill came during a write to
# that file: without it and with it. A last line cut by the kill is ignored.
states() {
  awk -F'\t' '
    NF < 2 { next }
    $1 == "begin"    { open_kind = "replace"; open_path = $2; open_base = $3 " " $4; next }
    $1 == "done"     { base[$2] = open_base; tail[$2] = ""; seen[$2] = 1; open_kind = ""; next }
    $1 == "append"   { open_kind = "append"; open_path = $2; open_hex = $3; next }
    $1 == "appended" { if (!($2 in base)) base[$2] = "="; tail[$2] = tail[$2] open_hex; seen[$2] = 1
                       open_kind = ""; next }
    END {
      for (p in seen) {
        printf "%s\t%s\t%s\n", p, base[p], tail[p]
      }
      if (open_kind == "replace") {
        printf "%s\t%s\t%s\n", open_path, open_base, ""
        if (!(open_path in seen)) printf "%s\t%s\t%s\n", open_path, "=", ""
      } else if (open_kind == "append") {
        if (!(open_path in base)) base[open_path] = "="
        printf "%s\t%s\t%s\n", open_path, base[open_path], tail[open_path] open_hex
        if (!(open_path in seen)) printf "%s\t%s\t%s\n", open_path, "=", ""
      }
    }' "$1"
}

cut_writes=0
check_life() {
  local life=$1 trace=$2 path base tail
  # The last line of the trace may be cut by the kill: only whole lines count.
  local whole=$work/trace.whole
  if [[ -s $trace && $(tail -c 1 "$trace" | xxd -p) != 0a ]]; then
    head -n -1 "$trace" >"$whole"
  else
    cp "$trace" "$whole"
  fi
  declare -A ok=() written=()
  while IFS=$'\t' read -r path base tail; do
    written[$path]=1
    [[ $base == = ]] && base=${before[$path]:--}
    if holds "$path" "$base" "$tail"; then ok[$path]=1; fi
  done < <(states "$whole")
  local last
  last=$(tail -n 1 "$whole" | cut -f1)
  [[ $last == begin || $last == append ]] && cut_writes=$((cut_writes + 1))

  for path in "${!written[@]}"; do
    # A temporary file is written on its way to its name (a numbered picture
    # is made in one, then takes its name): only where it ends up counts.
    is_temporary "$path" && continue
    [[ -n ${ok[$path]:-} ]] || fail "life $life (seed $seed): $path is neither old nor new: $(od -c "$path" 2>&1 | tail -4)
trace: $(grep -F "$path" "$whole" | tail -4 | cut -c1-200)"
  done
  local f
  sums now
  for f in "${!now[@]}"; do
    [[ -n ${written[$f]:-} ]] && continue
    if is_temporary "$f"; then continue; fi
    [[ -n ${before[$f]:-} ]] || fail "life $life (seed $seed): a file nobody reported: $f"
    [[ ${now[$f]} == "${before[$f]}" ]] || fail "life $life (seed $seed): $f changed without a write"
  done
  for f in "${!before[@]}"; do
    [[ -e $f || -n ${written[$f]:-} ]] || is_temporary "$f" || fail "life $life (seed $seed): $f vanished"
  done
}

# --- The run ---

started=$(date +%s)
snapshot
for ((life = 1; life <= kills; life++)); do
  life_script "$life" >"$work/life.txt"
  if ((long_every > 0 && life % long_every == 0)); then
    at_ms=$((62000 + RANDOM % 4000))
  else
    # A third of the kills before the link can be connected, the rest after.
    if ((RANDOM % 3 == 0)); then
      at_ms=$((100 + RANDOM % 3200))
    else
      at_ms=$((3300 + (RANDOM * 32768 + RANDOM) % (max_ms - 3300)))
    fi
  fi
  trace=$work/trace.txt
  : >"$trace"
  LEC_WRITE_TRACE=$trace "$bin" --headless --demo --app-folder "$app" --script "$work/life.txt" \
    >"$work/life.out" 2>&1 &
  prog=$!
  sleep "$((at_ms / 1000)).$(printf '%03d' $((at_ms % 1000)))"
  # Every other life is killed as soon as the next write starts after that
  # moment (tail follows the trace through inotify: within a millisecond or so).
  if ((life % 2 == 0)); then
    timeout 3 tail -c 0 -f "$trace" | head -c 1 >/dev/null || true
  fi
  kill -0 "$prog" 2>/dev/null || fail "life $life ended before its kill: $(tail -3 "$work/life.out")"
  kill -KILL "$prog"
  wait "$prog" 2>/dev/null || true
  check_life "$life" "$trace"
  sums before  # what the check found is the start of the next life
done

# A last, whole run: the temporaries of cut writes are gone after its start,
# and every file still reads.
printf 'wait 500\nquit\n' >"$work/last.txt"
timeout 30 "$bin" --headless --demo --app-folder "$app" --script "$work/last.txt" >"$work/last.out" 2>&1 \
  || fail "the run after the kills: $(tail -3 "$work/last.out")"
leftovers=$(find "$app" -name '*.tmp-*')
[[ -z $leftovers ]] || fail "temporaries left after a start: $leftovers"
records=$(grep -c $'\r$' "$app/Histo.txt" || true)
pictures=$(find "$app/Img" "$app/Screen" -type f | wc -l)
data=$(find "$app/Datalogger" -type f | wc -l)
echo "crash_safety: ok: $kills kills ($cut_writes during a write) in $(($(date +%s) - started)) s;" \
  "$records activity records, $pictures pictures, $data data-logger files"
