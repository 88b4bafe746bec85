#!/usr/bin/env bash
# The real program with Qt's own file dialogs: open an icon through File > Open
# by typing its path, save it through File > Save as... under a new name, and
# check the bitmap written: "BM" and the size of the icon's larger 32 x 32 image
# at 24 bits (rows of 96 bytes after a 54-byte header). Then "Exit".
set -u
program=$1
data=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"
unset QT_QPA_PLATFORMTHEME # Qt's own file dialogs, which this script knows how to drive
start_program
main=$window

# Chooses a File menu item counted from "New" as 0; separators are skipped. The
# menu is opened with the mouse: "&File" and "&Filter" share their access letter.
file_menu() {
  xdotool windowfocus --sync "$main"
  bring_up mousemove --window "$main" 20 8 click 1 || fail "a click on File brought up no menu"
  for ((i = 0; i <= $1; i++)); do xdotool key Down; done
  xdotool key Return
}

file_menu 1
answer_file_dialog "Open picture" "$data/seed/two_sizes.ico"

saved="$out/copy of icon.jpg"
file_menu 2
answer_file_dialog "Save picture" "$saved"
# The file takes its name once it is whole.
wait_until test -f "$saved"
[[ -f $saved ]] || fail "Save as wrote no file at $saved"
[[ $(head -c 2 "$saved") == BM ]] || fail "the saved file does not start with BM"
size=$(stat -c %s "$saved")
[[ $size -eq $((54 + 96 * 32)) ]] || fail "the saved file has $size bytes, not $((54 + 96 * 32))"
echo "saved a 32 x 32 bitmap of $size bytes"

file_menu 3 # "Exit"
expect_exit_0 "Exit"
