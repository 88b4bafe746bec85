#!/usr/bin/env bash
# The real program under openbox: the picture never leaves the view. After
# Ctrl+9, eight times Ctrl++ (400 %), ten times Right and Ctrl+0, the screen
# shows a large part of the picture, the picture's own pixels; Ctrl+9, Ctrl+0
# and a new 1024 x 768 picture show it whole at the workspace's top-left; a
# 1600 x 1000 picture opened next shows from its top-left corner there.
set -u
program=$1
work=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"
unset QT_QPA_PLATFORMTHEME # Qt's own file dialog, which answer_file_dialog drives

start_openbox

picture_on_screen make 4000 3000 "$work/photo.bmp" || fail "cannot make the first picture"
picture_on_screen make 1600 1000 "$work/second.bmp" || fail "cannot make the second picture"

# Sets $box to "left top width height x y differing" of the picture shown on the
# last screenshot (x y the picture pixel at its top-left corner), where every
# pixel in the box is the picture's.
found() {
  box=$(picture_on_screen find "$work/screen.png" "$1") && [[ -n $box && ${box##* } == 0 ]]
}

start_program "$work/photo.bmp"
main=$window
# The file is read while the window shows; it shows once it is read.
eventually found "$work/photo.bmp" || fail "the picture named at start does not show"

# Ctrl++ eight times from the fitted view, Right ten times, Ctrl+0: a picture
# point stays in the middle of the view at 100 %, so a large part shows.
xdotool windowfocus --sync "$main"
xdotool key ctrl+9
xdotool key --delay 150 ctrl+plus ctrl+plus ctrl+plus ctrl+plus ctrl+plus ctrl+plus ctrl+plus ctrl+plus
xdotool key --delay 50 Right Right Right Right Right Right Right Right Right Right
xdotool key ctrl+0
large_part() { found "$work/photo.bmp" && read -r _ _ w h _ _ _ <<<"$box" && ((w >= 600 && h >= 400)); }
eventually large_part || fail "after Ctrl+0 the screen shows ${box:-none} of the picture"
echo "zoomed in, scrolled and back at 100 %: $box (left top width height, picture x y, differing)"

# A new picture at the largest size after Ctrl+9 and Ctrl+0: all of it shows,
# 1024 x 768 white pixels, the window in the workspace's top-left corner.
xdotool key ctrl+9
xdotool key ctrl+0
xdotool key ctrl+n
eventually found_dialog 426 152 || fail "Ctrl+N brought no New File dialog"
xdotool key Tab End Tab End Return
white_canvas() {
  canvas=$(convert "$work/screen.png" -fill black +opaque white -define connected-components:verbose=true \
    -define connected-components:area-threshold=100000 -connected-components 4 null: |
    awk '$NF ~ /255,255,255|gray\(255\)/ && $2 ~ /^1024x768\+/ { split($2, g, /[x+]/); print g[3], g[4]; exit }')
  [[ -n $canvas ]]
}
eventually white_canvas || fail "the new 1024 x 768 picture does not show whole"
echo "new picture: whole, its top-left at $canvas"

# A 1600 x 1000 picture opened now shows from its top-left corner, where the
# new one's was, over the whole workspace.
xdotool key ctrl+o
answer_file_dialog "Open picture" "$work/second.bmp"
from_corner() {
  found "$work/second.bmp" && read -r left top w h x y _ <<<"$box" &&
    [[ "$left $top" == "$canvas" && $x == 0 && $y == 0 ]] && ((w >= 1000 && h >= 600))
}
eventually from_corner || fail "the opened picture shows ${box:-nothing} (left top width height, picture x y, differing), not from its top-left at $canvas"
echo "opened picture: from its top-left corner, $box"

close_window "$main"
expect_exit_0 "the main window's close box"
