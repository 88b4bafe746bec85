#!/usr/bin/env bash
# The real program in a real window: it comes up, and both "Exit" chosen from
# the keyboard and the main window's close box end the process with status 0.
set -u
program=$1

source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"

start_program
xdotool windowfocus --sync "$window"
bring_up key --window "$window" alt+f || fail "Alt+F brought up no File menu"
xdotool key Up Return # from the first item, Up wraps round to "Exit"
expect_exit_0 "Exit from the File menu"

start_program
close_window "$window"
expect_exit_0 "the main window's close box"
