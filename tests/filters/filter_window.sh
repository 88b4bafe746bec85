#!/usr/bin/env bash
# The real program in a real window: "Undo colors", chosen from the Filter menu
# with the keyboard, turns the blank white picture into (1, 0, 0) on screen.
set -u
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"

start_program

canvas=$((200 * 200))
before=$(screen_pixels_of 010000)
[[ $before -eq 0 ]] || fail "the screen shows $before pixels of (1, 0, 0) already"

xdotool windowfocus --sync "$window"
bring_up key --window "$window" alt+f || fail "Alt+F brought up no menu"
# From "&File" past "&Picture" to "&Filter", each menu coming up in turn.
bring_up key Right || fail "Right brought up no Picture menu"
bring_up key Right || fail "Right brought up no Filter menu"
xdotool key Return # its first item, "Undo colors"

turned() { after=$(screen_pixels_of 010000); ((after >= canvas)); }
wait_until turned
echo "pixels of (1, 0, 0) before: $before, after: $after"
((after >= canvas)) || fail "the canvas did not turn from white to (1, 0, 0)"

close_window "$window"
expect_exit_0 "the main window's close box"
