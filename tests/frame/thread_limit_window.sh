#!/usr/bin/env bash
# The real program in a real window, with Qt's pool ending each idle thread at
# once (as Qt's does after 30 idle seconds), is then left no room for a new
# thread: File > Save as... still brings up its dialog, Escape closes it, and
# Ctrl+Q ends the program with status 0, instead of the first painting of the
# dialog waiting for ever for a pool thread that never started.
set -u
tintora=$1
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"
unset QT_QPA_PLATFORMTHEME # Qt's own file dialogs

# The program with $THREADS_RUN_OUT preloaded (ThreadsRunOut.cpp). Under
# AddressSanitizer, which wants its own library loaded first, that order is let be.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
preloaded() { LD_PRELOAD=$THREADS_RUN_OUT exec "$tintora" "$@"; }
program=preloaded

# Brings up the Save dialog with Ctrl+S and closes it with Escape.
save_dialog_comes_and_goes() {
  xdotool windowfocus --sync "$main"
  xdotool key ctrl+s
  find_window '^Save picture$' >/dev/null || fail "$1: no dialog 'Save picture' appeared"
  xdotool key Escape
  wait_until window_gone '^Save picture$' || fail "$1: Escape did not close the dialog"
}

start_program
main=$window
save_dialog_comes_and_goes "before the limit" # what the dialog takes is had once
# No room for a new thread: the address space held to 6 MiB more than it uses,
# too little for a thread's usual stack of 8 MiB, and no thread let start at all.
in_use=$(awk '/^VmSize:/ { print $2 * 1024 }' "/proc/$pid/status")
prlimit --pid "$pid" --as=$((in_use + (6 << 20))) || fail "the address space could not be limited"
kill -USR1 "$pid"
save_dialog_comes_and_goes "under the limit"
xdotool windowfocus --sync "$main"
xdotool key ctrl+q
expect_exit_0 "Ctrl+Q under the limit"
