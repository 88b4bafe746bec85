#!/usr/bin/env bash
# Runs a command on an X server of its own: Xvfb picks a display number that is
# free and says which (-displayfd), so tests started side by side never share one.
# It never resets (-noreset): by default the server resets whenever its last client
# leaves, and drops a client still connecting then, as the scripts' programs and
# window manager do while an xdotool or import call ends.
# Usage: own_display.sh WIDTHxHEIGHT command [args...]
set -uo pipefail
screen=$1
shift
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
server=$!
read -r -t 30 number <"$fifo"
rm -f "$fifo"
if [[ -z ${number:-} ]]; then
  echo "Xvfb did not start"
  kill "$server" 2>/dev/null
  exit 1
fi
DISPLAY=:$number "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
