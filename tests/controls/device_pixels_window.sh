#!/usr/bin/env bash
# The real program under openbox on a desktop scaled by 150 %, where the image
# window's canvas begins between two device pixels: at every scale the colour
# picker takes the colour the screen shows under the pointer, and the pencil
# draws from and to the picture pixels the screen shows under the pointer,
# over runs of pointer positions one device pixel apart.
set -u
program=$1
work=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"
export QT_SCALE_FACTOR=1.5
start_openbox
# Pixel x, y is red x, green y, blue 0: the colour the screen shows names the
# picture pixel, and white is no pixel of it.
picture_on_screen make 256 200 "$work/picture.bmp" || fail "cannot make the picture"
start_program "$work/picture.bmp"

# The colour of screen pixel x, y, as "red green blue": on the last screenshot,
# or with "now" on the screen as it is.
colour_at() { # x y [now]
  if [[ ${3:-} == now ]]; then
    import -window root -crop "1x1+$1+$2" -depth 8 txt:-
  else
    convert "$work/screen.png" -crop "1x1+$1+$2" -depth 8 txt:-
  fi | awk -F'[()]' 'NR == 2 { split($2, c, ","); print c[1] + 0, c[2] + 0, c[3] + 0 }'
}
# The top-left corner of the screen pixels of a colour on the last screenshot.
first_of() {
  convert "$work/screen.png" -fill white +opaque "$1" -fill black -opaque "$1" -format '%@' info: |
    awk -F'[x+]' '$1 > 0 && $1 < 100 { print $3, $4 }'
}

# The primary swatch: the largest black patch (the picture's black is one pixel).
shot
read -r swatch_x swatch_y < <(convert "$work/screen.png" -fill white +opaque black \
  -define connected-components:verbose=true -connected-components 4 null: |
  awk '$NF ~ /0,0,0|gray\(0\)/ && $1 ~ /^[0-9]+:$/ { split($2, g, /[x+]/); print $4, g[3] + g[1] / 2, g[4] + g[2] / 2 }' |
  sort -rn | head -n 1 | cut -d ' ' -f 2-)
[[ -n ${swatch_y:-} ]] || fail "no primary swatch on the screen"
swatch_x=${swatch_x%.*} swatch_y=${swatch_y%.*}

# Whether the swatch shows a colour of red and green within spread below those
# given, and their blue.
swatch_holds() { # red green blue spread
  local r g b
  read -r r g b < <(colour_at "$swatch_x" "$swatch_y" now)
  ((r <= $1 && r >= $1 - $4 && g <= $2 && g >= $2 - $4 && b == $3))
}

# The picker over a diagonal run from the screen pixel that shows colour
# 129, 101, 0, near the picture's middle, which shows at every scale (at 33 %
# each device pixel is the mean of 2 x 2 picture pixels, and the picked one
# lies within a unit below the shown mean).
pick_run() { # scale spread
  local x0 y0 x y shown i
  shot
  read -r x0 y0 < <(first_of '#816500')
  [[ -n ${y0:-} ]] || fail "$1: the screen shows no picture pixel 129, 101"
  xdotool key 5
  for i in $(seq 0 8); do
    x=$((x0 + i)) y=$((y0 + i))
    shown=$(colour_at "$x" "$y")
    xdotool mousemove $((x - 3)) $((y - 3)) mousedown 1 mousemove "$x" "$y" mouseup 1
    # shellcheck disable=SC2086 # the colour's three channels
    wait_until swatch_holds $shown "$2" ||
      fail "$1: at $x, $y the screen shows $shown, the picker took $(colour_at "$swatch_x" "$swatch_y" now)"
  done
  echo "$1: the picker took what the screen shows at $x0, $y0 to $x, $y"
}

# Pencil strokes with the right button (white) along rows three device pixels
# apart, from and to the picture pixels the screen shows there, into $strokes
# as "row from to".
strokes=
pencil_run() { # scale left top
  local x y i a b
  xdotool key 1
  for i in $(seq 0 8); do
    x=$(($2 + i)) y=$(($3 + 3 * i))
    read -r a row _ < <(colour_at "$x" "$y")
    read -r b _ < <(colour_at $((x + 10 + i % 3)) "$y")
    xdotool mousemove "$x" "$y" mousedown 3 mousemove $((x + 10 + i % 3)) "$y" mouseup 3
    strokes+="$row $a $b"$'\n'
  done
}

# Keys that change the view, and the screen settled on the change.
zoom() {
  local before
  before=$(screen_sum)
  xdotool key --delay 100 "$@"
  last_look=
  wait_until screen_still "$before" || fail "the screen did not settle after $*"
}

pick_run "100 %" 0
zoom ctrl+plus
pick_run "150 %" 0
zoom ctrl+plus
pick_run "200 %" 0
zoom ctrl+0 ctrl+minus
pick_run "67 %" 0
zoom ctrl+minus ctrl+minus
pick_run "33 %" 1

zoom ctrl+0
shot
read -r x0 y0 < <(first_of '#816500')
[[ -n ${y0:-} ]] || fail "100 %: the screen shows no picture pixel 129, 101"
pencil_run "100 %" "$x0" "$y0"
zoom ctrl+plus
shot
read -r x0 y0 < <(first_of '#658D00')
[[ -n ${y0:-} ]] || fail "150 %: the screen shows no picture pixel 101, 141"
pencil_run "150 %" "$x0" "$y0"

# The picture as another program gets it, each stroke's row: white from the
# first pixel to the last, and nowhere else.
xdotool key ctrl+c
offered() { xclip -selection clipboard -o -t TARGETS 2>/dev/null | grep -qx image/bmp; }
wait_until offered || fail "the clipboard never offered the picture"
xclip -selection clipboard -o -t image/bmp >"$work/drawn.bmp" || fail "the picture could not be had"
while read -r row a b; do
  [[ -n $row ]] || continue
  white=$(convert "$work/drawn.bmp" -crop "256x1+0+$row" txt:- |
    awk -F'[,:]' '/#FFFFFF/ { print $1 }' | paste -sd ' ')
  [[ $white == "$(seq -s ' ' "$a" "$b")" ]] ||
    fail "the stroke shown from $a to $b in row $row was drawn at: ${white:-nothing}"
done <<<"$strokes"
echo "each of $(grep -c . <<<"$strokes") pencil strokes went from and to the pixels shown under the pointer"

close_window "$window"
expect_exit_0 "the main window's close box"
