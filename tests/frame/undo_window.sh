#!/usr/bin/env bash
# The real program in a real window: two pencil strokes made with the mouse,
# then Ctrl+Z once; the picture saved through File > Save as... holds only the
# first stroke.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"
unset QT_QPA_PLATFORMTHEME # Qt's own file dialogs
start_program
main=$window

# The blank canvas is the one pure white 200 x 200 patch on the screen.
import -window root "$work/screen.png"
canvas=$(convert "$work/screen.png" -fill black +opaque white \
           -define connected-components:verbose=true -connected-components 4 null: |
         awk '$2 ~ /^200x200\+/ && $NF == "srgb(255,255,255)" { print $2; exit }')
[[ -n $canvas ]] || fail "no blank 200 x 200 canvas on the screen"
IFS='x+' read -r _ _ left top <<<"$canvas"

# A press, moves along the row from 10 to 190 pixels in, and a release.
stroke() {
  xdotool mousemove "$((left + 10))" "$((top + $1))" mousedown 1
  for x in $(seq 20 10 190); do
    xdotool mousemove "$((left + x))" "$((top + $1))"
    sleep 0.02
  done
  xdotool mouseup 1
  sleep 0.3
}
stroke 50
stroke 150
xdotool key ctrl+z
sleep 0.3

# File > Save as..., the third item of the File menu, with the path typed in.
xdotool windowfocus --sync "$main"
xdotool mousemove --window "$main" 20 8 click 1
sleep 0.5
xdotool key Down Down Down Return
saved="$work/strokes.bmp"
answer_file_dialog "Save picture" "$saved"
for _ in $(seq 50); do [[ -s $saved ]] && break; sleep 0.1; done
[[ -s $saved ]] || fail "Save as wrote no file"

# Mean brightness (0 dark to 1 white) of the saved picture's row y, from 20 to 180.
brightness() {
  convert "$saved" -crop "161x1+20+$1" +repage -colorspace Gray -format '%[fx:mean]' info:
}
first=$(brightness 50)
second=$(brightness 150)
echo "row 50 brightness $first, row 150 brightness $second"
awk -v b="$first" 'BEGIN { exit !(b < 0.05) }' || fail "the first stroke is not in the saved picture"
awk -v b="$second" 'BEGIN { exit !(b > 0.99) }' || fail "the undone stroke is still in the saved picture"

close_window "$main"
expect_exit_0 "the main window's close box"
