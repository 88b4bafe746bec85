#!/usr/bin/env bash
# Runs a command on an X server of its own: Xvfb picks a display number that is
# free and says which (-displayfd), so tests started side by side never share one.
# Usage: own_display.sh WIDTHxHEIGHT command [args...]
set -uo pipefail
screen=$1
shift
fifo=$(mktemp -u)
mkfifo "$fifo"
# -noreset: else the server resets whenever its last client leaves (a screenshot,
# an xprop poll), and a client that connects meanwhile, openbox or the program,
# is dropped at once: "Failed to open the display" in a few runs in a hundred.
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
