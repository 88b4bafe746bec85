#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their validators (offline),
# and `cmake --install` lays out what they name: the program their Exec line and
# launchable start, and the icon at every size of the hicolor theme, each file
# as large as its folder says.
set -u
source=$1
build=$2
cmake=$3
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
prefix=$scratch

desktop=$source/assets/tintora.desktop
metainfo=$source/assets/org.tintora.Tintora.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli validate"

"$cmake" --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
share=$prefix/share
[[ -f $share/applications/tintora.desktop ]] || fail "no installed desktop entry"
[[ -f $share/metainfo/org.tintora.Tintora.metainfo.xml ]] || fail "no installed metainfo"
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[[ -f $share/applications/$launchable ]] || fail "the launchable '$launchable' is not installed"
exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[[ -x $prefix/bin/$exec ]] || fail "Exec names '$exec', which is not installed"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 32 48 64 128 256; do
  file=$share/icons/hicolor/${size}x${size}/apps/$icon.png
  if [[ ! -f $file ]]; then
    fail "no $size x $size icon '$icon' installed"
  elif [[ $(identify -format %wx%h "$file") != "${size}x${size}" ]]; then
    fail "$file is $(identify -format %wx%h "$file")"
  fi
done
finish "desktop entry, metainfo and icons are valid and installed"
