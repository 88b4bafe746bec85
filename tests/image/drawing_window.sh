#!/usr/bin/env bash
# The real program in a real window: a pencil drag made with the mouse on the
# image window's canvas leaves a dark line on the screen.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"

start_program

# The blank canvas is the one pure white 200 x 200 patch on the screen.
import -window root "$work/before.png"
canvas=$(convert "$work/before.png" -fill black +opaque white \
           -define connected-components:verbose=true -connected-components 4 null: |
         awk '$2 ~ /^200x200\+/ && $NF == "srgb(255,255,255)" { print $2; exit }')
[[ -n $canvas ]] || fail "no blank 200 x 200 canvas on the screen"
IFS='x+' read -r _ _ left top <<<"$canvas"
row=$((top + 100))
echo "canvas at $left, $top"

# Mean brightness (0 dark to 1 white) of the row from 20 to 180 pixels into the canvas.
brightness() {
  convert "$1" -crop "161x1+$((left + 20))+$row" +repage -colorspace Gray -format '%[fx:mean]' info:
}
before=$(brightness "$work/before.png")

xdotool mousemove "$((left + 10))" "$row" mousedown 1
for x in $(seq 20 10 190); do
  xdotool mousemove "$((left + x))" "$row"
  sleep 0.02
done
xdotool mouseup 1
sleep 0.5
import -window root "$work/after.png"
after=$(brightness "$work/after.png")
echo "row brightness before the drag $before, after $after"

awk -v b="$before" 'BEGIN { exit !(b > 0.99) }' || fail "the row was not blank before the drag"
awk -v a="$after" 'BEGIN { exit !(a < 0.05) }' || fail "the drag left no line"

close_window "$window"
expect_exit_0 "the main window's close box"
