#!/usr/bin/env bash
# The real program in a real window: a pencil drag made with the mouse on the
# image window's canvas leaves a dark line on the screen.
set -u
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"

start_program

found_canvas() { read -r left top < <(blank_canvas_at); [[ -n ${top:-} ]]; }
wait_until found_canvas || fail "no blank 200 x 200 canvas on the screen"
row=$((top + 100))
echo "canvas at $left, $top"

# Mean brightness of the row from 20 to 180 pixels into the canvas.
brightness() { screen_brightness $((left + 20)) "$row" 161; }
before=$(brightness)

xdotool mousemove "$((left + 10))" "$row" mousedown 1
for x in $(seq 20 10 190); do
  xdotool mousemove "$((left + x))" "$row"
done
xdotool mouseup 1
drawn() { after=$(brightness); awk -v a="$after" 'BEGIN { exit !(a < 0.05) }'; }
wait_until drawn
echo "row brightness before the drag $before, after $after"

awk -v b="$before" 'BEGIN { exit !(b > 0.99) }' || fail "the row was not blank before the drag"
awk -v a="$after" 'BEGIN { exit !(a < 0.05) }' || fail "the drag left no line"

close_window "$window"
expect_exit_0 "the main window's close box"
