#!/usr/bin/env bash
# scripts/check_layers.sh on a small repository of its own: a table of three
# rooms, an include it allows, one it forbids (up the layers), one header
# named on its own, and a file in no room.
set -euo pipefail
checker=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cd "$work"
git init -q .
mkdir -p scripts docs src/platform src/core src/link
cp "$checker" scripts/
cat >docs/architecture.md <<'DOC'
# Title

## Layers

| folder | holds | may include |
|---|---|---|
| `src/platform/` | the world | — |
| `src/core/` | the model | `platform/` |
| `src/link/` | the ports | `core/`, `platform/clock.h` |

## Next section

| `src/link/` | not the layer table | `*` |
DOC
printf '#include <vector>\n#include "platform/clock.h"\n' >src/platform/clock.h
printf '#include "platform/clock.h"\n#include "core/model.h"\n' >src/core/model.h
printf '#include "core/model.h"\n#include "platform/clock.h"\n#include "link/port.h"\n' >src/link/port.cpp
printf '' >src/link/port.h
git add -A

out=$(bash scripts/check_layers.sh 2>&1) || fail "a clean tree was refused: $out"
[[ -z $out ]] || fail "a clean tree printed: $out"

# Up the layers, a header of a room not named, and a file in no room.
printf '#include "core/model.h"\n' >>src/platform/clock.h
printf '#include "platform/other.h"\n' >>src/link/port.cpp
mkdir -p src/extra && printf '#include "core/model.h"\n' >src/extra/x.cpp
git add -A
if out=$(bash scripts/check_layers.sh 2>&1); then fail "forbidden includes passed"; fi
expected='src/extra/x.cpp: in no room of the layer table (docs/architecture.md)
src/link/port.cpp:4: includes "platform/other.h", which its room may not (docs/architecture.md, Layers)
src/platform/clock.h:3: includes "core/model.h", which its room may not (docs/architecture.md, Layers)'
[[ $(sort <<<"$out") == "$expected" ]] || fail "unexpected report: $out"
echo "check_layers: ok"
