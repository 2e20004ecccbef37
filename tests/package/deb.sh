#!/usr/bin/env bash
# The Debian package of this build, as `apt install` would lay it out: built
# with CPack, unpacked into a scratch root with dpkg -x and run from there
# (Qt is the system's, so no library path is needed): --version, the desktop
# entry, the manual pages, the dependencies, and a headless run that makes its
# application folder in the user's data folder.
# Usage: deb.sh CPACK CPackConfig.cmake VERSION
set -euo pipefail
cpack=$1
config=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" --config "$config" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 \
  || fail "cpack: $(cat "$work/cpack.log")"
debs=("$work"/out/lecontrol_"$version"-1_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "no lecontrol_$version-1 package in: $(ls "$work/out")"
deb=${debs[0]}

depends=$(dpkg-deb --field "$deb" Depends)
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6serialport6 libqt6printsupport6 \
         qt6-qpa-plugins fonts-dejavu-core fonts-liberation2; do
  [[ $depends == *"$p"* ]] || fail "Depends lacks $p: $depends"
done

dpkg -x "$deb" "$work/root"
usr=$work/root/usr
for f in bin/lecontrol bin/fadec-sim share/applications/lecontrol.desktop \
         share/icons/hicolor/scalable/apps/lecontrol.svg share/icons/hicolor/48x48/apps/lecontrol.png \
         share/man/man1/lecontrol.1.gz share/man/man1/fadec-sim.1.gz; do
  [[ -f $usr/$f ]] || fail "the package has no /usr/$f"
done

out=$("$usr/bin/lecontrol" --version) || fail "--version exited $?"
[[ $(head -1 <<<"$out") == "lecontrol $version" ]] || fail "--version said: $out"
[[ $(sed -n 2p <<<"$out") == "build $version (commit "*", Qt "*")" ]] || fail "--version said: $out"
"$usr/bin/fadec-sim" --help >/dev/null || fail "fadec-sim --help exited $?"

desktop-file-validate "$usr/share/applications/lecontrol.desktop" || fail "desktop entry"
for page in lecontrol fadec-sim; do
  warnings=$(zcat "$usr/share/man/man1/$page.1.gz" | groff -man -ww -z -Tutf8 2>&1)
  [[ -z $warnings ]] || fail "$page(1): $warnings"
  zcat "$usr/share/man/man1/$page.1.gz" | grep -q "^\.TH .* \"lecontrol $version\"" \
    || fail "$page(1) is not marked lecontrol $version"
done

# No --app-folder: the program makes its folder in the user's data folder.
mkdir "$work/home"
printf 'wait 500\ndump Log\nquit\n' >"$work/script.txt"
out=$(cd "$work" && env -u XDG_DATA_HOME HOME="$work/home" timeout 30 \
      "$usr/bin/lecontrol" --headless --demo --script "$work/script.txt") \
  || fail "the headless run exited $?"
grep -qF "(PC version  $version)" <<<"$out" || fail "no title with the version in: $(head -3 <<<"$out")"
app=$work/home/.local/share/lecontrol
[[ -f $app/ParamLogStart.ini && -f $app/Histo.txt && -f $app/system/Name.inc ]] \
  || fail "the application folder was not made in $app: $(ls -R "$work/home")"
[[ -z $(ls -A "$work" | grep -v -x -e out -e root -e home -e script.txt -e cpack.log) ]] \
  || fail "files were written beside the run: $(ls -A "$work")"
echo "package.deb: ok"
