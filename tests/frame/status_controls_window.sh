#!/usr/bin/env bash
# The real program under openbox, on an accessibility bus: the status line's
# controls found there by their names and pressed with the mouse. After a
# pencil stroke "Undo" says "Undo Pencil (Ctrl+Z)" and takes it back, the
# screen the picture's own pixels again, "Redo" gives it again; "Zoom out",
# "Zoom in" and "Fit" change the scale the scale box shows, and after "Fit"
# the whole canvas lies in the workspace's top-left corner; the scale box,
# named "Scale", set through the bus by an entry of its list and by its value.
set -u
program=$1
here=$(dirname "${BASH_SOURCE[0]}")
[[ -n ${QT_LINUX_ACCESSIBILITY_ALWAYS_ON:-} ]] ||
  exec bash "$here/../support/accessibility_bus.sh" bash "${BASH_SOURCE[0]}" "$@"
work=$(mktemp -d)
source "$here/../support/window_test.sh"
start_openbox
picture_on_screen make 1600 1000 "$work/photo.bmp" || fail "cannot make the picture"

says() { bus_control "push button" "$1" && read -r _ _ _ _ enabled _ <<<"$at" && [[ $says == "$2" && $enabled == "$3" ]]; }
scale_shows() { bus_control "combo box" Scale && [[ $value == "$1" ]]; }
# The picture on the screen at 100 %: $box is "left top width height x y differing".
shown() { box=$(picture_on_screen find "$work/screen.png" "$work/photo.bmp") && [[ -n $box ]]; }
clean() { shown && [[ ${box##* } == 0 ]]; }
drawn_on() { shown && ((${box##* } > 0)); }

start_program "$work/photo.bmp"
eventually clean || fail "the picture does not show"
read -r left top _ <<<"$box"

# A pencil stroke across the picture.
xdotool mousemove $((left + 40)) $((top + 40)) mousedown 1
for x in 80 120 160 200 240; do xdotool mousemove $((left + x)) $((top + 40 + x / 8)); done
xdotool mouseup 1
eventually drawn_on || fail "the stroke does not show"

eventually says Undo "Undo Pencil (Ctrl+Z)" 1 || fail "Undo: '$says', enabled ${enabled:-}"
bus_press Undo
eventually clean || fail "after Undo the screen shows $box, not the picture"
eventually says Redo "Redo Pencil (Ctrl+Shift+Z)" 1 || fail "Redo: '$says', enabled ${enabled:-}"
bus_press Redo
eventually drawn_on || fail "after Redo the stroke does not show"
eventually says Redo "Redo (Ctrl+Shift+Z)" 0 || fail "Redo with nothing to redo: '$says', enabled ${enabled:-}"
echo "Undo and Redo: the stroke taken back and given again"

bus_press "Zoom out"
eventually scale_shows 67 || fail "after Zoom out the scale box shows '$value'"
bus_press "Zoom in"
eventually scale_shows 100 || fail "after Zoom in the scale box shows '$value'"
bus_press Fit
in_corner() {
  bus_control "*" Canvas && read -r cx cy cw ch _ _ <<<"$at" &&
    [[ "$cx $cy" == "$left $top" ]] && (((cw * 1000 - ch * 1600) ** 2 < 1600 ** 2))
}
eventually in_corner || fail "after Fit the canvas lies at $at, not from $left, $top at the picture's proportions"
scale_shows 100 && fail "after Fit the scale box still shows 100%"
echo "Zoom out, Zoom in, Fit: the scale box showed 67%, 100%, then $value%; the canvas ${cw} x ${ch} at $cx, $cy"

# The scale box as a screen reader sets it: an entry of its list pressed, a
# percentage set as its value; the canvas takes the size they say.
canvas_is() { bus_control "*" Canvas && read -r _ _ cw ch _ _ <<<"$at" && [[ "$cw x $ch" == "$1" ]]; }
bus_control "list item" 50% do=Press || fail "no entry 50% in the scale box's list on the bus"
eventually scale_shows 50 || fail "after its entry 50% was pressed the scale box shows '$value'"
eventually canvas_is "800 x 500" || fail "at 50% the canvas is $cw x $ch"
bus_control "combo box" Scale value=28 || fail "no scale box on the bus"
eventually scale_shows 28 || fail "after 28 was set the scale box shows '$value'"
eventually canvas_is "448 x 280" || fail "at 28% the canvas is $cw x $ch"
echo "The scale box through the bus: 50% pressed in its list, 28 set as its value"

close_window "$window"
expect_exit_0 "the main window's close box"
