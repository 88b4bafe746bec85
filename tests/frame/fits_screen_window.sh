#!/usr/bin/env bash
# The real program under a real window manager, Debian's openbox: the main
# window's outer frame, the manager's decoration included, is the screen; the
# workspace's scroll bars lie on the screen and scroll it; after Ctrl+9 the
# whole image window is on the screen, idle the program does not wake, and a
# click on the close box at the end of its caption closes it.
set -u
program=$1
work=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"

start_openbox

# A picture larger than the workspace in one plain colour, a magenta 4 x 4 in
# its top-left and bottom-right corners.
convert -size 3000x2400 xc:'#2060a0' -fill magenta -draw 'rectangle 0,0 3,3' \
  -draw 'rectangle 2996,2396 2999,2399' BMP3:"$work/large.bmp"

shot() { import -window root "$work/screen.png"; }

# The bounding box of the screenshot's pixels of a colour, as "left top right bottom".
box_of() {
  convert "$work/screen.png" -fill black +opaque "$1" -fill white -opaque "$1" -format '%@' info: 2>/dev/null |
    awk -F '[x+]' '$1 > 0 { print $3, $4, $3 + $1 - 1, $4 + $2 - 1 }'
}

start_program "$work/large.bmp"
main=$window
read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')

# The frame: the window's place and size on the screen with the extents of the
# manager's decoration round it, once the program has taken them in.
frame() {
  local x y w h l r t b
  read -r x y w h < <(xwininfo -id "$main" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
         /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }')
  IFS=', ' read -r l r t b < <(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //')
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
for _ in $(seq 50); do
  [[ $(frame) == "0 0 $screen_w $screen_h" ]] && break
  sleep 0.2
done
[[ $(frame) == "0 0 $screen_w $screen_h" ]] ||
  fail "the main window's frame is $(frame) (left top width height), not the screen's 0 0 $screen_w $screen_h"
echo "frame: the whole screen, $screen_w x $screen_h, decoration included"

# The picture shows from its top-left corner to the workspace's edges.
for _ in $(seq 50); do
  shot
  read -r left top right bottom <<<"$(box_of '#2060a0')"
  read -r mx my _ <<<"$(box_of magenta)"
  [[ -n ${my:-} && $mx == "$left" ]] && break
  sleep 0.2
done
[[ -n ${my:-} ]] || fail "the picture's top-left corner is not on the screen"
echo "workspace: the picture from $left, $top to $right, $bottom"

# The scroll bars lie just beyond those edges, on the screen: a click on each
# bar's track, past its handle, pages the picture along to its end, where its
# bottom-right corner shows.
xdotool mousemove $((right + 7)) $((bottom - 40)) click 1
xdotool mousemove $((right - 40)) $((bottom + 7)) click 1
scrolled() {
  read -r bleft btop bright bbottom <<<"$(box_of '#2060a0')"
  read -r _ _ mright mbottom <<<"$(box_of magenta)"
  ((bleft < left && btop < top)) && [[ ${mright:-} == "$bright" && ${mbottom:-} == "$bbottom" ]]
}
for _ in $(seq 50); do
  shot
  scrolled && break
  sleep 0.2
done
scrolled || fail "clicks on the scroll bars did not scroll the picture to its bottom-right corner"
echo "scroll bars: a click on each scrolls the picture to its end"

# Ctrl+9: the whole picture in the workspace, both corners on the screen; the
# close box lies at the end of the caption, above the picture's top-right.
xdotool windowfocus --sync "$main"
xdotool key ctrl+9
for _ in $(seq 50); do
  shot
  read -r left top right bottom <<<"$(box_of '#2060a0')"
  read -r mx my mright mbottom <<<"$(box_of magenta)"
  [[ -n ${my:-} && $mx == "$left" && $mright == "$right" && $mbottom == "$bottom" ]] && break
  sleep 0.2
done
[[ -n ${my:-} && $mx == "$left" && $mright == "$right" && $mbottom == "$bottom" ]] ||
  fail "after Ctrl+9 the screen does not show the whole picture"
echo "Ctrl+9: the whole picture from $left, $top to $right, $bottom"

# Idle, with the pointer resting on the picture and the window fitted to the
# new scale, nothing wakes the program: no timer ticks while nothing changes.
xdotool mousemove $((left + 20)) $((top + 20))
last_look=
wait_until screen_still || fail "the screen did not settle with the pointer on the picture"
woke=$(wakeups 3)
((woke <= 5)) || fail "idle for three seconds, the program woke $woke times"
echo "idle: $woke wake-ups in three seconds"
xdotool mousemove $((right - 8)) $((top - 12)) click 1
for _ in $(seq 50); do
  shot
  [[ -z $(box_of '#2060a0') ]] && break
  sleep 0.2
done
[[ -z $(box_of '#2060a0') ]] || fail "a click at the caption's end did not close the image window"
echo "caption: its close box closed the image window"

close_window "$main"
expect_exit_0 "the main window's close box"
