#!/usr/bin/env bash
# The real program on a real X server while a long load runs: a JPEG of 8192 x
# 8192 pixels in 299 scans, made here, whose decoding takes seconds. Once the
# status line shows the load's progress, the window answers: a key moves the
# size bar, and the window, unmapped and mapped again, is drawn again. Escape
# cancels the load: the picture stays the blank one, as Save as... then shows.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"
unset QT_QPA_PLATFORMTHEME # Qt's own file dialogs

slow_jpeg 8192 8192 299 "$work/slow.jpg" || fail "no picture that loads slowly could be made"
start_program
main=$window
read -r width height < <(xdotool getwindowgeometry --shell "$main" | awk -F= '/WIDTH|HEIGHT/ { printf "%s ", $2 }')

# Fingerprints of parts of a fresh screenshot: the status line along the
# bottom, and the toolbox down the left with the size bar.
part() { convert "$work/screen.png" -crop "$1" +repage rgb:- | md5sum; }
status_line() { part "${width}x22+0+$((height - 22))"; }
toolbox() { part "65x$((height - 80))+0+30"; }
shot
idle_status=$(status_line)

xdotool key --window "$main" ctrl+o
answer_file_dialog "Open picture" "$work/slow.jpg"
status_differs() { shot && [[ $(status_line) != "$idle_status" ]]; }
wait_until status_differs || fail "the status line never showed the load"
echo "the status line shows the load"

toolbox_before=$(toolbox)
xdotool windowfocus --sync "$main"
xdotool key --window "$main" shift+bracketright
toolbox_moved() { shot && [[ $(toolbox) != "$toolbox_before" ]]; }
wait_until toolbox_moved || fail "the size bar did not move for a key during the load"
toolbox_now=$(toolbox)
echo "a key moved the size bar during the load"

xdotool windowunmap --sync "$main"
shot
[[ $(toolbox) != "$toolbox_now" ]] || fail "the screen kept the window's pixels while it was unmapped"
xdotool windowmap --sync "$main"
toolbox_drawn() { shot && [[ $(toolbox) == "$toolbox_now" ]]; }
wait_until toolbox_drawn || fail "the window was not drawn again during the load"
status_differs || fail "the load ended before the checks: the picture is too quick to decode"
echo "mapped again, the window was drawn again during the load"

xdotool windowfocus --sync "$main"
xdotool key --window "$main" Escape
# Once the load has stopped, Save as... comes up (until then the window
# refuses it) and writes the picture there is.
saved="$work/after.bmp"
asked_to_save() {
  xdotool windowfocus --sync "$main"
  xdotool key --window "$main" ctrl+s
  for _ in $(seq 10); do
    xdotool search --onlyvisible --name '^Save picture$' >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
wait_until asked_to_save || fail "Save as... never came up after Escape"
answer_file_dialog "Save picture" "$saved"
wait_until test -s "$saved" || fail "Save as wrote no file after the load was cancelled"
read -r width height < <(od -A n -t u4 -j 18 -N 8 "$saved")
echo "after Escape the picture is $width x $height"
[[ $width -eq 200 && $height -eq 200 ]] || fail "the cancelled load changed the picture to $width x $height"

xdotool windowfocus --sync "$main"
xdotool key ctrl+q
expect_exit_0 "Exit after the cancelled load"
