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

found_canvas() { read -r left top < <(blank_canvas_at); [[ -n ${top:-} ]]; }
wait_until found_canvas || fail "no blank 200 x 200 canvas on the screen"

# Whether the screen's row y of the canvas, from 20 to 180, is dark (or, given
# "white", white).
row_is() { # y, dark or white
  local b
  b=$(screen_brightness $((left + 20)) $((top + $1)) 161)
  if [[ $2 == dark ]]; then awk -v b="$b" 'BEGIN { exit !(b < 0.05) }'; else awk -v b="$b" 'BEGIN { exit !(b > 0.99) }'; fi
}

# A press, moves along the row from 10 to 190 pixels in, and a release; the
# stroke then shows.
stroke() {
  xdotool mousemove "$((left + 10))" "$((top + $1))" mousedown 1
  for x in $(seq 20 10 190); do
    xdotool mousemove "$((left + x))" "$((top + $1))"
  done
  xdotool mouseup 1
  wait_until row_is "$1" dark || fail "the stroke along row $1 does not show"
}
stroke 50
stroke 150
xdotool key ctrl+z
wait_until row_is 150 white || fail "Ctrl+Z did not take the second stroke off the screen"

# File > Save as..., the third item of the File menu, with the path typed in.
xdotool windowfocus --sync "$main"
bring_up mousemove --window "$main" 20 8 click 1 || fail "a click on File brought up no menu"
xdotool key Down Down Down Return
saved="$work/strokes.bmp"
answer_file_dialog "Save picture" "$saved"
wait_until test -s "$saved"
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
