#!/usr/bin/env bash
# The real program under openbox, on an accessibility bus: the text dialog
# opens with "..." selected, so that typing replaces it, and where it leaves
# the text's place in sight; the view shows the text there before "Ok" while
# the picture stays as it was, and "Cansel" takes it away. A new 800 x 600
# picture made with Ctrl+N, Tab, 800, Tab, 600, Enter.
set -u
program=$1
here=$(dirname "${BASH_SOURCE[0]}")
[[ -n ${QT_LINUX_ACCESSIBILITY_ALWAYS_ON:-} ]] ||
  exec bash "$here/../support/accessibility_bus.sh" bash "${BASH_SOURCE[0]}" "$@"
work=$(mktemp -d)
source "$here/../support/window_test.sh"
start_openbox
picture_on_screen make 1600 1000 "$work/photo.bmp" || fail "cannot make the picture"

shown() { box=$(picture_on_screen find "$work/screen.png" "$work/photo.bmp") && [[ ${box##* } == 0 ]]; }

start_program "$work/photo.bmp"
eventually shown || fail "the picture does not show"
read -r left top _ <<<"$box"

# Where the text goes at the dialog's first places: the surface's 337 x 17
# pixels scanned, at the picture's corner. How many of them differ there from
# the picture's.
convert "$work/photo.bmp" -crop 337x17+0+0 +repage "$work/corner.png"
differing() {
  convert "$work/screen.png" -crop "337x17+$left+$top" +repage "$work/place.png"
  compare -metric AE "$work/place.png" "$work/corner.png" null: 2>&1
}
previewed() { (($(differing) > 20)); }
clear() { (($(differing) == 0)); }

bus_press Text
eventually found_dialog 336 175 || fail "the text dialog did not open"
eventually bus_typing || fail "the text box does not have the keys"
xdotool type --delay 30 "Hello"
eventually previewed || fail "the text's place shows $(differing) pixels other than the picture's"
echo "preview: $(differing) pixels of the text's place show the text, the dialog at $dialog"
bus_press Cansel
eventually clear || fail "after Cansel $(differing) pixels of the text's place are not the picture's"
echo "Cansel: the text's place shows the picture's own pixels again"
xdotool key Escape

# The new image dialog by keys alone; the digits set the bars as typed.
xdotool key ctrl+n
eventually found_dialog 426 152 || fail "Ctrl+N brought no New File dialog"
eventually bus_typing || fail "the name box does not have the keys"
xdotool key Tab
xdotool type --delay 50 800
xdotool key Tab
xdotool type --delay 50 600
xdotool key Return
white_canvas() {
  convert "$work/screen.png" -fill black +opaque white -define connected-components:verbose=true \
    -define connected-components:area-threshold=100000 -connected-components 4 null: |
    awk '$NF ~ /255,255,255|gray\(255\)/ { print $2 }' | grep -q '^800x600+'
}
eventually white_canvas || fail "Ctrl+N, Tab, 800, Tab, 600, Enter did not show an 800 x 600 picture"
echo "Ctrl+N, Tab, 800, Tab, 600, Enter: an 800 x 600 picture"

close_window "$window"
expect_exit_0 "the main window's close box"
