#!/usr/bin/env bash
# The real program in a real window: it comes up, and both "Exit" chosen from
# the keyboard and the main window's close box end the process with status 0.
set -u
program=$1

start() {
  "$program" &
  pid=$!
  window=$(xdotool search --sync --onlyvisible --name '^Tintora 7\.0$' | head -n 1)
  [[ -n $window ]] || { echo "no window 'Tintora 7.0' appeared"; kill "$pid"; exit 1; }
  sleep 0.5
}

# Waits up to ten seconds for the program to end and checks its status.
expect_exit_0() {
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "$1: the program is still running"
    kill -9 "$pid"
    exit 1
  fi
  wait "$pid"
  status=$?
  [[ $status -eq 0 ]] || { echo "$1: exit status $status"; exit 1; }
  echo "$1: ended with status 0"
}

start
xdotool windowfocus --sync "$window"
xdotool key --window "$window" alt+f
sleep 0.5
xdotool key Up Return # from the first item, Up wraps round to "Exit"
expect_exit_0 "Exit from the File menu"

start
close_window "$window"
expect_exit_0 "the main window's close box"
