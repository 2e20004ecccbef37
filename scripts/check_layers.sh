#!/usr/bin/env bash
# Every include of the program's code against the layer table of
# docs/architecture.md ("## Layers"): a file of a room includes its own room's
# headers, the standard ones (<...>) and what the room's "may include" column
# names in backquotes: a folder (`core/`), one header (`core/warning_box.h`)
# or everything (`*`). A file in a folder no row names is an error too, so a
# new room starts with its row. Quiet when every include is allowed; each
# forbidden one is printed as file:line and the status is 1.
set -euo pipefail
cd "$(dirname "$0")/.."
doc=${1:-docs/architecture.md}

git grep --untracked -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -- 'src/*.h' 'src/*.cpp' 'tools/*.h' \
  'tools/*.cpp' | awk -v doc="$doc" '
function strip(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
# The backquoted words of a table cell.
function words(cell, out,    n, s) {
  n = 0
  while (match(cell, /`[^`]+`/)) {
    out[++n] = substr(cell, RSTART + 1, RLENGTH - 2)
    cell = substr(cell, RSTART + RLENGTH)
  }
  return n
}
BEGIN {
  inLayers = 0
  rows = 0
  while ((getline line < doc) > 0) {
    if (line ~ /^## /) { inLayers = (line == "## Layers"); continue }
    if (!inLayers || line !~ /^\|/ || line ~ /^\|[- |]*$/) continue
    split(line, cells, "|")
    n = words(cells[2], folders)
    if (n == 0) continue  # the heading row
    rows++
    for (i = 1; i <= n; i++) {
      f = folders[i]
      sub(/^src\//, "", f)
      roomOf[f] = rows
      own[rows, f] = 1
    }
    m = words(cells[4], allowed)
    allowedCount[rows] = m
    for (i = 1; i <= m; i++) allow[rows, i] = allowed[i]
  }
  if (rows == 0) { print doc ": no layer table under \"## Layers\"" > "/dev/stderr"; bad = 1; exit 1 }
}
{
  # path:line:#include "x"
  p = index($0, ":"); path = substr($0, 1, p - 1); rest = substr($0, p + 1)
  q = index(rest, ":"); lineNo = substr(rest, 1, q - 1)
  match(rest, /"[^"]+"/); target = substr(rest, RSTART + 1, RLENGTH - 2)
  file = path; sub(/^src\//, "", file)
  # The room: the longest row folder the file sits in.
  room = 0; best = 0
  for (f in roomOf) if (index(file, f) == 1 && length(f) > best) { best = length(f); room = roomOf[f] }
  if (room == 0) {
    if (!(path in unplaced)) print path ": in no room of the layer table (" doc ")"
    unplaced[path] = 1; bad = 1; next
  }
  ok = 0
  for (f in roomOf) if (own[room, f] && index(target, f) == 1) ok = 1
  if (target !~ /\//) ok = 1  # generated beside the build (build_info.h)
  for (i = 1; !ok && i <= allowedCount[room]; i++) {
    a = allow[room, i]
    if (a == "*" || a == target || (a ~ /\/$/ && index(target, a) == 1)) ok = 1
  }
  if (!ok) {
    print path ":" lineNo ": includes \"" target "\", which its room may not (" doc ", Layers)"
    bad = 1
  }
}
END { exit bad }
'
