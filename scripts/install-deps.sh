#!/usr/bin/env bash
# Installs the Debian packages that lecontrol needs, and only those that are
# missing: on a machine that has them all it does nothing (and needs no
# network).
# Usage: scripts/install-deps.sh [run|shots|test]
#   run   building and running the program (scripts/run.sh)
#   shots also a virtual display and a window manager (scripts/screenshots.sh)
#   test  also the tests, checks, fuzzing and packaging (the default)
set -euo pipefail

mode=${1:-test}
run_packages=(
  build-essential cmake ninja-build
  qt6-base-dev qt6-serialport-dev libxcb1-dev fonts-dejavu-core fonts-liberation2
)
test_packages=(
  ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  xvfb xauth socat poppler-utils
  desktop-file-utils groff-base
)
case $mode in
  run) packages=("${run_packages[@]}") ;;
  shots) packages=("${run_packages[@]}" xvfb xauth icewm) ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|shots|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
