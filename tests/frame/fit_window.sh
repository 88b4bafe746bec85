#!/usr/bin/env bash
# The real program under openbox: Ctrl+9 shows a 4000 x 3000 picture at the
# largest scale at which its whole window fits in the workspace, a scale
# between the steps, with the window in the workspace's top-left corner: the
# screen shows every pixel of the view at that scale where the canvas of a
# window in that corner lies.
set -u
program=$1
work=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"
unset QT_QPA_PLATFORMTHEME # Qt's own file dialog, which answer_file_dialog drives
start_openbox
picture_on_screen make 4000 3000 "$work/photo.bmp" || fail "cannot make the picture"

# The layout: the blank 200 x 200 canvas of the first image window, which lies
# in the workspace's top-left corner, and the workspace's grey round it.
start_program
main=$window
# The patches of a colour on the last screenshot, largest first, as "width height left top".
patches() {
  convert "$work/screen.png" -fill black +opaque "$1" -define connected-components:verbose=true \
    -define connected-components:area-threshold=1000 -connected-components 4 null: |
    awk '$NF !~ /0,0,0|gray\(0\)/ && $1 ~ /^[0-9]+:$/ { split($2, g, /[x+]/); print $4, g[1], g[2], g[3], g[4] }' |
    sort -rn | cut -d ' ' -f 2-
}
blank() { canvas=$(patches white | awk '$1 == 200 && $2 == 200 { print $3, $4; exit }') && [[ -n $canvas ]]; }
eventually blank || fail "the first image window's canvas does not show"
read -r cx cy <<<"$canvas"
read -r vw vh vx vy < <(patches 'rgb(159,159,159)' | head -n 1)
# The window's border: as at its left, so at its right and bottom.
border=$((cx - vx))
room_w=$((vw - 2 * border))
room_h=$((vh - (cy - vy) - border))
echo "workspace ${vw} x ${vh} at $vx, $vy; a window's canvas at most ${room_w} x ${room_h}, its corner at $cx, $cy"

xdotool key ctrl+o
answer_file_dialog "Open picture" "$work/photo.bmp"
opened() { box=$(picture_on_screen find "$work/screen.png" "$work/photo.bmp") && [[ $box == "$cx $cy "* ]]; }
eventually opened || fail "the opened picture does not show from its top-left corner at $cx, $cy"
xdotool windowfocus --sync "$main"
xdotool key ctrl+9
# The fitting scale: the smaller of the room's width and height over the picture's.
if ((room_w * 3000 < room_h * 4000)); then num=$room_w den=4000; else num=$room_h den=3000; fi
read -r view_w view_h < <(awk -v n="$num" -v d="$den" 'function up(a) { return int((a * n + d - 1) / d) }
  BEGIN { print up(4000), up(3000) }')
fitted() {
  box=$(picture_on_screen find "$work/screen.png" "$work/photo.bmp" "$num" "$den") &&
    [[ $box == "$cx $cy $view_w $view_h 0 0 0" ]]
}
eventually fitted ||
  fail "after Ctrl+9 the screen shows ${box:-nothing} of the view at $num/$den, not all of its $view_w x $view_h at $cx, $cy"
echo "Ctrl+9: the whole view at $num/$den ($(awk -v n="$num" -v d="$den" 'BEGIN { printf "%.1f", 100 * n / d }') %), $view_w x $view_h at $cx, $cy"

close_window "$main"
expect_exit_0 "the main window's close box"
