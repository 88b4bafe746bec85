#!/usr/bin/env bash
# The real program on a real X server: another program asking for the picture
# Ctrl+C copied gets it at once as a bitmap, and as PNG once that is made, each
# exactly the picture opened.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"

picture_on_screen make 1500 1000 "$work/picture.bmp" || fail "no picture to copy could be made"
start_program "$work/picture.bmp"
# The file is read while the window shows; it is copied once it shows.
shown() { shot && picture_on_screen find "$work/screen.png" "$work/picture.bmp" >/dev/null; }
eventually shown || fail "the picture named at start does not show"
xdotool windowfocus --sync "$window"
xdotool key --window "$window" ctrl+c

# The types the clipboard offers, once they include the one asked for.
offers() {
  for _ in $(seq 200); do
    xclip -selection clipboard -o -t TARGETS 2>/dev/null | grep -qx "$1" && return 0
    sleep 0.1
  done
  return 1
}
for type in image/bmp image/png; do
  offers "$type" || fail "the clipboard never offered $type"
  xclip -selection clipboard -o -t "$type" >"$work/got" || fail "$type could not be had"
  differing=$(compare -metric AE "$work/picture.bmp" "$work/got" null: 2>&1)
  echo "$type: $(stat -c %s "$work/got") bytes, $differing pixels differ"
  [[ $differing == 0 ]] || fail "the clipboard's $type is not the picture"
done
xclip -selection clipboard -o -t TARGETS | grep -qx 'application/x-qt-image' &&
  fail "the clipboard offers a type Qt would make on the window's thread"

xdotool windowfocus --sync "$window"
xdotool key ctrl+q
expect_exit_0 "Exit after the copy"
