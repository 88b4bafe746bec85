#!/usr/bin/env bash
# The real program in a real window: "Undo colors", chosen from the Filter menu
# with the keyboard, turns the blank white picture into (1, 0, 0) on screen.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# How many screen pixels show exactly the colour #rrggbb.
pixels_of() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -format %c histogram:info:- |
    awk -v c="#$1" 'toupper($3) == toupper(c) { sub(":", "", $1); n += $1 } END { print n + 0 }'
}

"$program" &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Tintora 7\.0$' | head -n 1)
[[ -n $window ]] || { echo "no window 'Tintora 7.0' appeared"; kill "$pid"; exit 1; }
sleep 1

canvas=$((200 * 200))
before=$(pixels_of 010000)
[[ $before -eq 0 ]] || { echo "the screen shows $before pixels of (1, 0, 0) already"; kill "$pid"; exit 1; }

xdotool windowfocus --sync "$window"
xdotool key --window "$window" alt+f
sleep 0.5
xdotool key Right Right # from "&File" past "&Picture" to "&Filter"
sleep 0.5
xdotool key Return # its first item, "Undo colors"
sleep 1

after=$(pixels_of 010000)
echo "pixels of (1, 0, 0) before: $before, after: $after"
if (( after < canvas )); then
  echo "the canvas did not turn from white to (1, 0, 0)"
  kill "$pid"
  exit 1
fi

close_window "$window"
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the program is still running after its window closed"
  kill -9 "$pid"
  exit 1
fi
wait "$pid"
