#!/usr/bin/env bash
# The real program in a real window: "Undo colors", chosen from the Filter menu
# with the keyboard, turns the blank white picture into (1, 0, 0) on screen.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"

# How many screen pixels show exactly the colour #rrggbb.
pixels_of() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -format %c histogram:info:- |
    awk -v c="#$1" 'toupper($3) == toupper(c) { sub(":", "", $1); n += $1 } END { print n + 0 }'
}

start_program

canvas=$((200 * 200))
before=$(pixels_of 010000)
[[ $before -eq 0 ]] || fail "the screen shows $before pixels of (1, 0, 0) already"

xdotool windowfocus --sync "$window"
xdotool key --window "$window" alt+f
sleep 0.5
xdotool key Right Right # from "&File" past "&Picture" to "&Filter"
sleep 0.5
xdotool key Return # its first item, "Undo colors"
sleep 1

after=$(pixels_of 010000)
echo "pixels of (1, 0, 0) before: $before, after: $after"
(( after >= canvas )) || fail "the canvas did not turn from white to (1, 0, 0)"

close_window "$window"
expect_exit_0 "the main window's close box"
