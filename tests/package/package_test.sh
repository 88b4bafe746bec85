#!/usr/bin/env bash
# The Debian package as a user gets it: cpack makes it from this build, dpkg
# installs it into a scratch root (the machine's own /usr stays untouched), the
# program runs from there with the machine's libraries, its manual page renders,
# and removing the package leaves nothing behind.
set -u
build=$1
cpack=$2
built_program=$3
picture=$4
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; echo "FAIL cpack"; exit 1; }
deb=$(echo "$scratch"/out/*.deb)
version=$(dpkg-deb -f "$deb" Version)

root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# The libraries it depends on are the machine's, which the scratch root's
# package database does not know.
scratch_dpkg() { fakeroot dpkg --root="$root" --log=/dev/null --force-depends "$@" >>"$scratch/dpkg.log" 2>&1; }
files() { # everything under the root but dpkg's own database
  (cd "$root" && find . -mindepth 1 -path ./var -prune -o -print | sed 's/^\.//' | sort)
}
scratch_dpkg -i "$deb" || { cat "$scratch/dpkg.log"; echo "FAIL dpkg -i"; exit 1; }

program=$root/usr/bin/tintora
[[ $("$program" --version) == "Tintora $version" ]] ||
  fail "the program says \"$("$program" --version)\"; the package is version $version"
"$program" --apply "Undo colors" -o "$scratch/installed.bmp" "$picture" || fail "--apply exits with $?"
"$built_program" --apply "Undo colors" -o "$scratch/built.bmp" "$picture"
cmp -s "$scratch/installed.bmp" "$scratch/built.bmp" || fail "the installed program's --apply writes another picture"

# Run as root (under fakeroot where the test is not), the installed program
# writes its scratch file in the user's cache folder, nothing under the prefix.
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(fakeroot)
home=$scratch/home
mkdir -p "$home"
env -u XDG_CACHE_HOME HOME="$home" "${as_root[@]}" "$program" --apply "Sea2 XY" -o "$scratch/sea2.bmp" "$picture" ||
  fail "--apply \"Sea2 XY\" exits with $?"
[[ -z $(find "$root" -name Temp.bmp) ]] || fail "the installed program wrote $(find "$root" -name Temp.bmp)"
[[ $(head -c 2 "$home/.cache/tintora/Temp.bmp" 2>/dev/null) == BM ]] ||
  fail "the installed program wrote no scratch file in the cache folder $home/.cache/tintora"

listed=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | sort)
[[ $(files) == "$listed" ]] || fail "the installed files are not those the package lists:
$(diff <(echo "$listed") <(files))"

page=$root/usr/share/man/man1/tintora.1.gz
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "man warns: $warnings"
rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
for section in NAME SYNOPSIS OPTIONS KEYS "BATCH MODE" "EXIT STATUS" FILES EXAMPLES; do
  grep -qx "$section" <<<"$rendered" || fail "the manual page has no section $section"
done

scratch_dpkg --purge tintora || fail "dpkg --purge"
[[ -z $(files) ]] || fail "removing the package leaves $(files)"

finish "the package installs, runs, documents itself and goes away cleanly"
