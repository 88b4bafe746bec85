#!/usr/bin/env bash
# Runs a command with an accessibility bus of its own, as on a desktop where a
# screen reader runs: a session bus, the AT-SPI bus started on it, and Qt told
# to speak on it whether or not a screen reader has asked. Run it on the X
# server the command uses (own_display.sh): the bus is announced there too.
# Usage: accessibility_bus.sh command [args...]
set -uo pipefail
# The bus's socket lives in the runtime folder; one of its own, so that buses
# started side by side never meet.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
# Qt looks for the bus only as it starts, so the bus is brought up first.
dbus-run-session -- bash -c '
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null || { echo "the accessibility bus did not start"; exit 1; }
  "$@"' bash "$@"
status=$?
rm -rf "$XDG_RUNTIME_DIR"
exit "$status"
