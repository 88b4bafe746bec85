# Shared by the real-window test scripts: start the program, fail cleanly, wait
# for what a screenshot shows, and wait for the program to end. Source it after
# setting $program and $work.

# Prints the reason, stops the program and fails the test.
fail() {
  echo "$1"
  [[ -n ${pid:-} ]] && kill "$pid" 2>/dev/null
  exit 1
}

# Runs a check until it holds, for up to thirty seconds; fails if it never does.
wait_until() {
  local deadline=$((SECONDS + 30))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# A fingerprint of what the screen shows.
screen_sum() { import -window root rgb:- 2>/dev/null | md5sum; }

# Whether the screen shows what it showed at the last look, and other than the
# fingerprint $1 if given; each call is a look (clear $last_look before the first).
screen_still() {
  local now still
  now=$(screen_sum)
  [[ $now == "${last_look:-}" && $now != "${1:-}" ]]
  still=$?
  last_look=$now
  return $still
}

# How many screen pixels show exactly the colour rrggbb.
screen_pixels_of() {
  import -window root png:- | convert - -format %c histogram:info:- |
    awk -v c="#$1" 'toupper($3) == toupper(c) { sub(":", "", $1); n += $1 } END { print n + 0 }'
}

# Mean brightness (0 dark to 1 white) of the screen's row y from x, width pixels long.
screen_brightness() { # x y width
  import -window root png:- |
    convert - -crop "${3}x1+$1+$2" +repage -colorspace Gray -format '%[fx:mean]' info:
}

# Prints the place of the blank 200 x 200 canvas on the screen as "left top":
# the one pure white patch of that size.
blank_canvas_at() {
  import -window root png:- | convert - -fill black +opaque white \
    -define connected-components:verbose=true -connected-components 4 null: |
    awk '$2 ~ /^200x200\+/ && $NF == "srgb(255,255,255)" { split($2, g, /[x+]/); print g[3], g[4]; exit }'
}

# The ids of the program's windows that show, its menus' among them (--all: by
# default xdotool takes a window that meets any one test, and the empty name
# fits every window, the window manager's too).
shown_windows() { xdotool search --all --onlyvisible --pid "$pid" '' 2>/dev/null | sort; }
new_window_since() { [[ -n $(comm -13 <(echo "$1") <(shown_windows)) ]]; }

# Runs xdotool with the given arguments (a key, a click) and waits for a window
# of the program that did not show before: a menu, a dialog.
bring_up() {
  local before
  before=$(shown_windows)
  xdotool "$@"
  wait_until new_window_since "$before"
}

# Whether no window whose title matches shows.
window_gone() { [[ -z $(xdotool search --onlyvisible --name "$1" 2>/dev/null) ]]; }

# Whether no popup of the program shows (a menu, a completer's list), which would
# take the next click or key: no window of its own the window manager never sees
# (override-redirect), a tooltip aside.
no_popup() {
  local w
  for w in $(shown_windows); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' &&
      ! xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP && return 1
  done
  return 0
}
# Whether the screen is still and shows no popup.
quiet() { screen_still && no_popup; }
# Whether the screen shows other than the fingerprint $1.
screen_changed() { [[ $(screen_sum) != "$1" ]]; }

# Prints the id of a visible window whose title matches, once it has taken the
# focus; waits up to twenty seconds, or until the program ends. A window found
# while it is still being set up may vanish before xdotool can use it, so the
# search is simply tried again.
find_window() {
  local id
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || return 1
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1)
    if [[ -n $id ]] && timeout 2 xdotool windowfocus --sync "$id" 2>/dev/null; then
      echo "$id"
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# Types a path into the file dialog titled title, once it has come up with the
# focus (its file name box has it from the start), presses Return until the
# dialog goes, and waits for the screen to be still with no popup. The box offers
# the names that begin as typed in a list, a popup, once it has read their folder,
# which may be late: a Return while the list shows only closes it, so Return is
# pressed again once the screen has shown what the last one did; and a list that
# comes as the dialog goes would take the next click.
answer_file_dialog() {
  local before tries=0
  find_window "^$1\$" >/dev/null || fail "no dialog '$1' appeared"
  xdotool key ctrl+a
  xdotool type --delay 20 "$2"
  last_look=
  wait_until screen_still || fail "the screen did not settle as the path was typed into '$1'"
  until window_gone "^$1\$"; do
    ((++tries <= 3)) || fail "the dialog '$1' stayed after $((tries - 1)) presses of Return"
    before=$last_look
    xdotool key Return
    wait_until screen_changed "$before" || fail "Return changed nothing on the screen in the dialog '$1'"
    last_look=
    wait_until quiet || fail "the screen did not settle after Return in the dialog '$1'"
  done
}

# Starts the program with the given arguments and waits for its main window to
# show with the focus, painted, and the screen to stay as it is (the image window
# has fitted its canvas); sets $pid and $window.
start_program() {
  local bare
  bare=$(screen_sum)
  "$program" "$@" &
  pid=$!
  window=$(find_window '^Tintora 7\.0$') ||
    fail "no window 'Tintora 7.0' appeared$(kill -0 "$pid" 2>/dev/null || echo ': the program ended')"
  last_look=
  wait_until screen_still "$bare" || fail "the screen never settled on the program's window"
}

# How often the program's threads woke over the given seconds: the sum of
# their voluntary context switches, each a wait that ended.
wakeups() {
  local before
  before=$(awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }' /proc/"$pid"/task/*/status)
  sleep "$1"
  awk -v before="$before" '/^voluntary_ctxt_switches/ { n += $2 } END { print n - before }' \
    /proc/"$pid"/task/*/status
}

# Starts Debian's openbox window manager, which ends with the script (and with
# it $work), and waits until it manages the screen.
start_openbox() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  trap 'kill "$wm" 2>/dev/null; rm -rf "$work"' EXIT
  # A minute: on two loaded cores under the sanitizers openbox has taken over ten seconds.
  for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  cat "$work/openbox.log" >&2
  fail "openbox did not start"
}

# A screenshot of the whole screen, in $work/screen.png.
shot() { import -window root "$work/screen.png"; }

# Runs a check on fresh screenshots until it holds, for up to twenty seconds.
eventually() {
  for _ in $(seq 60); do
    shot
    "$@" && return 0
    sleep 0.3
  done
  return 1
}

# The place of a dialog's drawing area of width x height pixels on the last
# screenshot, as "left top": the one patch of the window colour of about that
# size, the dialog's background with the frame's inner border round it.
dialog_at() {
  convert "$work/screen.png" -fill black +opaque '#efefef' -fill white -opaque '#efefef' \
    -define connected-components:verbose=true -define connected-components:area-threshold=500 \
    -connected-components 4 null: |
    awk -v w="$1" -v h="$2" '$NF ~ /255,255,255|gray\(255\)/ {
      split($2, g, /[x+]/)
      border = (g[1] - w) / 2
      if (border >= 0 && border <= 4 && g[2] - h >= border && g[2] - h <= 2 * border) {
        print g[3] + border, g[4] + g[2] - h - border; exit
      }
    }'
}
found_dialog() { dialog=$(dialog_at "$1" "$2"); [[ -n $dialog ]]; }

# For a script on an accessibility bus (accessibility_bus.sh): sets $at to
# "left top width height enabled focused", $name, $says and $value to what the
# control of that AT-SPI role and name tells the bus ("*" for any of either; a
# third argument "focused" for the one that has the keys, "do=ACTION" or
# "value=NUMBER" to do that action on it or set its value, as a screen reader does).
bus_control() {
  local found
  found=$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi_control.py" "$@") || return 1
  IFS=$'\x1f' read -r at name says value _ <<<"$found"
}
# Clicks the middle of the push button of that name, found on the bus.
bus_press() {
  local x y w h
  bus_control "push button" "$1" || fail "no button '$1' on the bus"
  read -r x y w h _ _ <<<"$at"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
}
# Whether a text box has the keys.
bus_typing() { bus_control text "*" focused; }

# Waits up to ten seconds for the program to end, and checks it ended with status 0.
expect_exit_0() {
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -9 "$pid"
    echo "$1: the program is still running"
    exit 1
  fi
  wait "$pid"
  local status=$?
  [[ $status -eq 0 ]] || { echo "$1: exit status $status"; exit 1; }
  echo "$1: ended with status 0"
}
