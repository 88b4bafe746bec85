#!/usr/bin/env bash
# The real program in a real window pastes a picture that another program holds
# on the clipboard as PNG data: 8200 x 8200 pixels, 256 MiB decoded, past what
# Qt's readers take unless told otherwise, with no file opened before. Saved
# through File > Save as..., the bitmap has the pasted picture's size and colour.
set -u
program=$1
work=$(mktemp -d)
trap 'kill "${holder:-}" 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"
unset QT_QPA_PLATFORMTHEME # Qt's own file dialogs

side=8200
convert -size ${side}x$side xc:'#336699' -depth 8 -define png:color-type=2 "$work/large.png" ||
  fail "no picture to paste could be made"
xclip -quiet -selection clipboard -t image/png -i "$work/large.png" >/dev/null 2>&1 &
holder=$!

start_program
xdotool key --window "$window" ctrl+v
# The picture comes over from the holder, is decoded and shows, in more than the
# blank canvas's 200 x 200 pixels.
pasted() { (($(screen_pixels_of 336699) > 200 * 200)); }
wait_until pasted || fail "the pasted picture does not show"

xdotool windowfocus --sync "$window"
xdotool key ctrl+s
saved="$work/pasted.bmp"
answer_file_dialog "Save picture" "$saved"
size=$((54 + side * 3 * side))
for _ in $(seq 300); do [[ -s $saved && $(stat -c %s "$saved") -ge $size ]] && break; sleep 0.1; done
[[ -s $saved ]] || fail "Save as wrote no file"

# Width and height from the bitmap's header, then the first pixel's blue, green and red.
read -r width height < <(od -A n -t u4 -j 18 -N 8 "$saved")
read -r blue green red < <(od -A n -t u1 -j 54 -N 3 "$saved")
echo "saved $width x $height, first pixel $red $green $blue"
[[ $width -eq $side && $height -eq $side ]] || fail "the pasted picture is $width x $height, not $side x $side"
[[ "$red $green $blue" == "51 102 153" ]] || fail "the pasted picture's colour is $red $green $blue"

xdotool windowfocus --sync "$window"
xdotool key ctrl+q
expect_exit_0 "Exit after the paste"
