#!/usr/bin/env bash
# The real program in a real window, checked on the screen itself: the main
# window's title as the X server holds it; after "Open" of a picture taller
# than the first canvas, after "Size" grows it and after "New" at a larger
# size, every pixel of the canvas's area on the screen is the canvas's pixel;
# zoomed with Ctrl and the wheel to 400 % every screen pixel is the picture
# pixel under it, and at 25 % each is the mean of its 4 x 4 picture pixels; a
# pencil line drawn at 400 % and at 25 % lands on the picture pixels under the
# pointer, and right after brush strokes at either scale the screen shows the
# picture at it; a 4096 x 4096 picture scrolled with the wheel to its
# bottom-right corner shows that corner, takes a pencil line there from the
# mouse, and "Save as..." writes the line.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"
unset QT_QPA_PLATFORMTHEME # Qt's own file dialogs, which this script knows how to drive

# The pictures: a 4 x 4 magenta marker in a corner, which nothing else on the
# screen shows, and pixels around it that differ from their neighbours.
convert -size 420x380 xc: -fx 'i/w' -channel G -fx 'j/h' -channel B -fx '((i+j)%7)/7' +channel \
  -fill magenta -draw 'rectangle 0,0 3,3' BMP3:"$work/tall.bmp"
convert -size 64x64 xc:white -fill '#2060a0' -draw 'rectangle 0,0 31,31' \
  -fill '#a04020' -draw 'rectangle 32,32 63,63' "$work/tile.png"
convert -size 4096x4096 tile:"$work/tile.png" -fill magenta -draw 'rectangle 4092,4092 4095,4095' \
  "$work/large.gif"

# Prints the marker's place on the last screenshot as "left top right bottom".
marker() {
  convert "$work/screen.png" -fill black +opaque magenta -fill white -opaque magenta \
    -format '%@' info: 2>/dev/null |
    awk -F '[x+]' '$1 > 0 { print $3, $4, $3 + $1 - 1, $4 + $2 - 1 }'
}

# Whether the last screenshot's area of the picture's size at left, top shows
# exactly the picture's pixels (or, given a fourth argument, each within that
# fuzz of them); otherwise says how many differ.
shows() {
  local size
  size=$(identify -format '%wx%h' "$3")
  convert "$work/screen.png" -crop "$size+$1+$2" +repage "$work/area.png"
  differing=$(compare -metric AE -fuzz "${4:-0}" "$work/area.png" "$3" null: 2>&1)
  [[ $differing == 0 ]]
}

# Types a path into the file dialog that Ctrl+key brings up, titled title.
file_dialog() {
  xdotool windowfocus --sync "$main"
  xdotool key "ctrl+$1"
  answer_file_dialog "$2" "$3"
}

# Chooses the first item of a menu of the menu bar by its access key.
first_item() {
  xdotool windowfocus --sync "$main"
  bring_up key "alt+$1" || fail "Alt+$1 brought up no menu"
  xdotool key Return
}

# Turns the wheel down n times over the screen point x, y: a bar's value up,
# the workspace down.
wheel() {
  xdotool mousemove "$1" "$2"
  xdotool click --repeat "$3" --delay 2 5
}

# Zooms with Ctrl and the wheel over the screen point x, y: n notches, in (4)
# or out (5). Each notch is a step, and the picture point under the pointer
# stays under it.
zoom() {
  xdotool mousemove "$1" "$2"
  xdotool keydown ctrl
  xdotool click --repeat "$3" --delay 150 "$4"
  xdotool keyup ctrl
}

# A stroke of the current tool from x1, y to x2, y on the screen, five pixels
# a move, with the left button or the one given.
stroke() {
  xdotool mousemove "$1" "$3" mousedown "${4:-1}"
  for x in $(seq "$1" $(($1 < $2 ? 5 : -5)) "$2") "$2"; do xdotool mousemove "$x" "$3"; done
  xdotool mouseup "${4:-1}"
}

# Screenshots until two in a row, 0.3 s apart, are the same.
settled_shot() {
  shot
  for _ in $(seq 30); do
    cp "$work/screen.png" "$work/before.png"
    sleep 0.3
    shot
    [[ $(compare -metric AE "$work/before.png" "$work/screen.png" null: 2>&1) == 0 ]] && return
  done
}

# Clicks the toolbox button at dx, dy from the top-left of the primary colour
# swatch, the black 33 x 33 square 8 pixels from the screen's left edge, below
# the tool buttons and the size bar (from 100 pixels down).
toolbox_click() {
  local top
  shot
  top=$(convert "$work/screen.png" -crop 3x400+9+100 +repage -fill magenta -opaque black \
    -fill black +opaque magenta -fill white -opaque magenta -format '%@' info: 2>/dev/null |
    awk -F '[x+]' '$2 == 33 { print 100 + $4 }')
  [[ -n $top ]] || fail "no primary colour swatch in the toolbox"
  xdotool mousemove $((8 + $1)) $((top + $2)) click 1
}

start_program
main=$window
title=$(xdotool getwindowname "$main")
[[ $title == "Tintora 7.0" ]] || fail "the main window's title is '$title', not 'Tintora 7.0'"
echo "title: $title"

# Open: the whole 420 x 380 picture, its top-left at the marker.
file_dialog o "Open picture" "$work/tall.bmp"
eventually eval 'read -r left top _ <<<"$(marker)"; [[ -n ${top:-} ]] && shows "$left" "$top" "$work/tall.bmp"' ||
  fail "after Open the screen does not show the picture (${differing:-no marker} pixels differ)"
echo "Open: the canvas at $left, $top shows all 420 x 380 pixels"

# Zoomed in about picture pixel 3, 3, whose centre is 3.5, 3.5: at 400 % it
# lies in screen pixel 14, 14 of the view, under the pointer. From there on
# each screen pixel is the picture pixel under it.
px=$((left + 3)) py=$((top + 3))
zoom "$px" "$py" 4 4
convert "$work/tall.bmp" -scale 400% -crop 800x600+14+14 +repage "$work/large400.png"
eventually shows "$px" "$py" "$work/large400.png" ||
  fail "at 400 % the screen does not show each picture pixel as 4 x 4 ($differing pixels differ)"
echo "400 %: 800 x 600 screen pixels from the pointer on are the picture pixels under them"
# Out to 25 %: the point 3.5, 3.5 is in screen pixel 0, 0, each screen pixel
# within 1 % of the mean of its 4 x 4 picture pixels.
zoom "$px" "$py" 8 5
convert "$work/tall.bmp" -scale 25% "$work/small25.png"
eventually shows "$px" "$py" "$work/small25.png" 1% ||
  fail "at 25 % the screen does not show the means of 4 x 4 picture pixels ($differing pixels differ)"
echo "25 %: each of the 105 x 95 screen pixels is the mean of its 4 x 4"
zoom "$px" "$py" 4 4
eventually shows "$left" "$top" "$work/tall.bmp" ||
  fail "back at 100 % the screen does not show the picture where it was ($differing pixels differ)"
echo "100 %: the canvas back at $left, $top"

# Size: the scale bar one step up to 110 % with the wheel, then Enter for "Ok":
# the picture in the top-left corner of a 462 x 418 canvas, the rest white.
first_item p
eventually found_dialog 297 130 || fail "Picture > Size brought no Size dialog"
read -r dx dy <<<"$dialog"
wheel $((dx + 148)) $((dy + 68)) 1
xdotool key Return
convert "$work/tall.bmp" -background white -extent 462x418 "$work/grown.png"
eventually shows "$left" "$top" "$work/grown.png" ||
  fail "after Size the screen does not show the grown canvas ($differing pixels differ)"
echo "Size: the canvas shows all 462 x 418 pixels"

# New: both bars turned to their largest, then Enter for "Ok": a white
# 1024 x 768 canvas.
xdotool windowfocus --sync "$main"
xdotool key ctrl+n
eventually found_dialog 426 152 || fail "Ctrl+N brought no New File dialog"
read -r dx dy <<<"$dialog"
wheel $((dx + 180)) $((dy + 64)) 1100
wheel $((dx + 180)) $((dy + 88)) 800
xdotool key Return
convert -size 1024x768 xc:white "$work/new.png"
eventually shows "$left" "$top" "$work/new.png" ||
  fail "after New the screen does not show the white 1024 x 768 canvas ($differing pixels differ)"
echo "New: the canvas shows all 1024 x 768 pixels"

# Pencil lines at 400 % and at 25 %, zoomed about picture pixel 3, 3 as
# above: at 400 % screen pixels px + 2 to px + 200 on row py + 60 lie over
# picture pixels 4 to 53 of row 18, at 25 % px + 10 to px + 60 on row py + 30
# over 40 to 240 of row 120. Back at 100 % the screen shows both.
zoom "$px" "$py" 4 4
stroke $((px + 2)) $((px + 200)) $((py + 60))
zoom "$px" "$py" 8 5
stroke $((px + 10)) $((px + 60)) $((py + 30))
zoom "$px" "$py" 4 4
convert "$work/new.png" -fill black -draw 'line 4,18 53,18' -draw 'line 40,120 240,120' "$work/lines.png"
eventually shows "$left" "$top" "$work/lines.png" ||
  fail "the pencil lines drawn at 400 % and 25 % are not on the picture pixels under the pointer ($differing pixels differ)"
echo "Pencil: the lines drawn at 400 % and 25 % lie on picture rows 18 and 120"

# Brush strokes at 400 % and at 25 %, to and fro in the primary colour and
# back over part of them in the secondary one. Right after them, before
# anything repaints the whole view, the screen shows the picture at the
# scale, as the picture then shows at 100 %; above 100 % only the pixels that
# came out different are repainted.
toolbox_click 36 -220 # the brush, beside the pencil, 240 pixels above the swatch
brush_at() {
  zoom "$px" "$py" 4 "$1"
  stroke $((px + $2)) $((px + $3)) $((py + $4))
  stroke $((px + $3)) $((px + $2)) $((py + $4))
  stroke $((px + $2 + 30)) $((px + $3 - 30)) $((py + $4 + 2)) 3
  settled_shot
  cp "$work/screen.png" "$work/scaled.png"
  zoom "$px" "$py" 4 "$5"
  settled_shot
  convert "$work/screen.png" -crop "1024x768+$left+$top" +repage "$work/picture.png"
}
brush_at 4 40 400 200 5
convert "$work/picture.png" -scale 400% -crop 800x600+14+14 +repage "$work/large400.png"
cp "$work/scaled.png" "$work/screen.png"
shows "$px" "$py" "$work/large400.png" ||
  fail "after brush strokes at 400 % the screen is not the picture at 400 % ($differing pixels differ)"
echo "Brush at 400 %: the screen shows the picture's pixels as 4 x 4"
brush_at 5 20 200 100 4
convert "$work/picture.png" -scale 25% "$work/small25.png"
cp "$work/scaled.png" "$work/screen.png"
shows "$px" "$py" "$work/small25.png" 1% ||
  fail "after brush strokes at 25 % the screen is not the picture at 25 % ($differing pixels differ)"
echo "Brush at 25 %: the screen shows the means of the picture's 4 x 4"
toolbox_click 12 -220 # the pencil again

# A 4096 x 4096 picture runs far past the workspace. The wheel scrolls it
# down, Shift and the wheel to the right, three lines of 20 pixels a notch,
# till its bottom-right corner shows.
file_dialog o "Open picture" "$work/large.gif"
# First the picture in the whole workspace: the window has followed its size.
convert "$work/large.gif" -crop 1100x900+0+0 +repage "$work/start.png"
eventually shows "$left" "$top" "$work/start.png" ||
  fail "after Open the screen does not show the large picture ($differing pixels differ)"
wheel 600 500 70
xdotool keydown shift
wheel 600 500 70
xdotool keyup shift
convert "$work/large.gif" -crop 400x400+3696+3696 +repage "$work/corner.png"
eventually eval 'read -r _ _ right bottom <<<"$(marker)"; [[ -n ${bottom:-} ]] &&
  shows $((right - 399)) $((bottom - 399)) "$work/corner.png"' ||
  fail "the screen does not show the large picture's bottom-right corner (${differing:-no marker} pixels differ)"
echo "Large: the corner pixel 4095, 4095 on the screen at $right, $bottom"

# A pencil stroke along the bottom row, pressed at pixel 4030 and dragged to
# the corner pixel 4095, on the screen first and then in the saved file.
xdotool mousemove $((right - 65)) "$bottom" mousedown 1
for x in $(seq $((right - 60)) 5 "$right"); do xdotool mousemove "$x" "$bottom"; done
xdotool mouseup 1
convert -size 66x1 xc:black "$work/line.png"
eventually shows $((right - 65)) "$bottom" "$work/line.png" ||
  fail "the pencil stroke does not show on the screen ($differing pixels differ)"
saved="$work/drawn.bmp"
file_dialog s "Save picture" "$saved"
for _ in $(seq 100); do
  [[ $(stat -c %s "$saved" 2>/dev/null) == $((54 + 4096 * 4096 * 3)) ]] && break
  sleep 0.2
done
[[ -f $saved ]] || fail "Save as wrote no file"
# The stroke exactly, in the file's pixels from 4028, 4094 on: black from 4030
# to the corner pixel on the last row, the picture left of it, and the marker
# still just above its end.
convert "$saved" -crop 68x2+4028+4094 +repage txt:- | awk 'NR > 1 { print $1, $3 }' >"$work/pixels.txt"
grep -q '^67,1: #000000$' "$work/pixels.txt" && grep -q '^1,1: #A04020$' "$work/pixels.txt" &&
  grep -q '^67,0: #FF00FF$' "$work/pixels.txt" &&
  [[ $(grep -c ',1: #000000$' "$work/pixels.txt") -eq 66 ]] ||
  fail "the saved file does not hold the stroke from 4030 to 4095 on the last row"
echo "Save as: the stroke lies in the file from 4030, 4095 to 4095, 4095"

xdotool windowfocus --sync "$main"
xdotool key ctrl+q
expect_exit_0 "Ctrl+Q"
