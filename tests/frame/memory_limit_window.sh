#!/usr/bin/env bash
# Start-up under an address-space limit, swept from the lowest at which the
# system can load the program at all up past the one at which its windows
# first come up: each run either ends at once with status 1 and the one line
# "Tintora cannot start: there is not enough memory.", or shows its windows
# and ends with status 0 when they are closed; never a wait for ever, a crash
# or an abort.
set -u
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"
if ldd "$program" | grep -q 'lib[at]san'; then
  echo "SKIP: address-space limits do not mix with the sanitizers"
  exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_RUNTIME_DIR=$tmp/runtime # so that Qt has nothing else to say
mkdir -m 700 "$XDG_RUNTIME_DIR"
message="Tintora cannot start: there is not enough memory."
step=$((4 << 20))

# Below this the system's loader cannot map the program's libraries.
low=$((32 << 20))
until prlimit --as=$low "$program" --version >/dev/null 2>&1; do
  low=$((low + step))
  ((low < (2 << 30))) || fail "the program cannot be loaded under 2 GiB"
done

refused=0 started=0
for ((limit = low; started < 3; limit += step)); do
  ((limit < (4 << 30))) || fail "the windows did not come up under 4 GiB"
  mib=$((limit >> 20))
  prlimit --as=$limit "$program" 2>"$tmp/err" &
  pid=$!
  if window=$(find_window '^Tintora 7\.0$'); then
    close_window "$window"
    expect_exit_0 "$mib MiB"
    started=$((started + 1))
    continue
  fi
  kill -0 "$pid" 2>/dev/null && fail "$mib MiB: no window and no end within 20 seconds"
  wait "$pid"
  status=$?
  ((started == 0)) ||
    fail "$mib MiB: refused (status $status, standard error: $(head -c 300 "$tmp/err")), where a lower limit started"
  [[ $status -eq 1 && $(<"$tmp/err") == "$message" ]] ||
    fail "$mib MiB: status $status, standard error: $(head -c 300 "$tmp/err")"
  refused=$((refused + 1))
done
((refused > 0)) || fail "even $((low >> 20)) MiB, the least the program loads in, started the windows"
echo "$refused limits from $((low >> 20)) MiB refused with the message, then the windows started"
