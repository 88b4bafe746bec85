#!/usr/bin/env bash
# The real program on a real accessibility bus: a client of the bus, as a
# screen reader is one, presses a tool button and a swatch and hears the change.
set -u
program=$1
here=$(dirname "${BASH_SOURCE[0]}")
[[ -n ${QT_LINUX_ACCESSIBILITY_ALWAYS_ON:-} ]] ||
  exec bash "$here/../support/accessibility_bus.sh" bash "${BASH_SOURCE[0]}" "$@"

source "$here/../support/window_test.sh"

start_program
/usr/bin/python3 "$here/atspi_client.py" || fail "the accessibility bus client failed"
# Keys pressed as the keyboard does: sent to the window, the release of Q
# would go to one Ctrl+Q has closed.
xdotool windowfocus --sync "$window"
xdotool key ctrl+q
expect_exit_0 "Exit after the presses"
