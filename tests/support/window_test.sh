# Shared by the real-window test scripts: start the program, fail cleanly, wait
# for what a screenshot shows, and wait for the program to end. Source it after
# setting $program and $work.

# Prints the reason, stops the program and fails the test.
fail() {
  echo "$1"
  [[ -n ${pid:-} ]] && kill "$pid" 2>/dev/null
  exit 1
}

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

# Types a path into the file dialog titled title, once it has come up, and
# presses Return.
answer_file_dialog() {
  find_window "^$1\$" >/dev/null || fail "no dialog '$1' appeared"
  sleep 0.5
  xdotool key ctrl+a
  xdotool type --delay 20 "$2"
  xdotool key Return
}

# Starts the program with the given arguments and waits for its main window;
# sets $pid and $window. On a loaded machine the fresh X server has now and then
# refused the first client, so a program that ends before its window shows is
# started again.
start_program() {
  for attempt in 1 2 3; do
    "$program" "$@" &
    pid=$!
    if window=$(find_window '^Tintora 7\.0$'); then
      sleep 1
      return
    fi
    kill -0 "$pid" 2>/dev/null && fail "no window 'Tintora 7.0' appeared"
    echo "the program ended before its window appeared (attempt $attempt)"
    sleep 1
  done
  fail "the program never showed its window"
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
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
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
# "left top width height enabled focused", $name and $says to what the control
# of that AT-SPI role and name tells the bus ("*" for any of either; a third
# argument "focused" for the one that has the keys).
bus_control() {
  local found
  found=$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi_control.py" "$@") || return 1
  IFS=$'\t' read -r at name says <<<"$found"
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
