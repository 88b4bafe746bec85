#!/usr/bin/env bash
# The real program in a real window, idle past the 30 seconds after which Qt
# ends the threads of its pool, is then left no room for the stack of a new
# thread: File > Save as... still brings up its dialog, Escape closes it, and
# Ctrl+Q ends the program with status 0, instead of the first painting of the
# dialog waiting for ever for a thread that never started.
set -u
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"
unset QT_QPA_PLATFORMTHEME # Qt's own file dialogs

# Brings up the Save dialog with Ctrl+S and closes it with Escape.
save_dialog_comes_and_goes() {
  xdotool windowfocus --sync "$main"
  xdotool key ctrl+s
  find_window '^Save picture$' >/dev/null || fail "$1: no dialog 'Save picture' appeared"
  xdotool key Escape
  for _ in $(seq 50); do
    [[ -z $(xdotool search --onlyvisible --name '^Save picture$' 2>/dev/null) ]] && return
    sleep 0.2
  done
  fail "$1: Escape did not close the dialog"
}

start_program
main=$window
save_dialog_comes_and_goes "before the limit" # what the dialog takes is had once
sleep 32
in_use=$(awk '/^VmSize:/ { print $2 * 1024 }' "/proc/$pid/status")
prlimit --pid "$pid" --as=$((in_use + (6 << 20))) || fail "the address space could not be limited"
save_dialog_comes_and_goes "under the limit"
xdotool windowfocus --sync "$main"
xdotool key ctrl+q
expect_exit_0 "Ctrl+Q under the limit"
