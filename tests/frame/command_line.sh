#!/usr/bin/env bash
# The program's command line as a table of runs. The runs that end at once
# (help, version, mistakes) have no display at all and must open no window; a
# FILE opens in the real window as File > Open would, and one that fails to load
# brings up the same message box, after which the program runs on.
set -u
program=$1
data=$(dirname "${BASH_SOURCE[0]}")/../files/data
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../support/window_test.sh"

# The program reads names as bytes whatever the locale; in the C locale, which CI
# may have, bash's patterns match byte by byte too.
export LC_ALL=C
# Names with bytes that are no UTF-8, kept exactly: a picture to read, and one
# of no known format, as large as no picture file is (sparse, it takes no disk).
ff=$'\xff' fe=$'\xfe'
cp "$data/seed/tiny.bmp" "$tmp/in$fe.bmp"
echo "no header of a picture" >"$tmp/large.bmp"
truncate -s 3G "$tmp/large.bmp"

# arguments | exit status | what standard output matches | what standard error matches
# (an extended regular expression over the whole text, "." taking newlines too;
# "-" for a stream that must stay empty)
failures=0
while IFS='|' read -r arguments status out err; do
  read -ra words <<<"$arguments"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$program" "${words[@]}" >"$tmp/out" 2>"$tmp/err"
  got=$?
  problem=
  [[ $got -eq $status ]] || problem+=" exit status $got, not $status;"
  for stream in out err; do
    expected=${!stream}
    text=$(<"$tmp/$stream")
    if [[ $expected == - ]]; then
      [[ -z $text ]] || problem+=" std$stream not empty: ${text:0:200};"
    else
      [[ $text =~ $expected ]] || problem+=" std$stream is not /$expected/: ${text:0:200};"
    fi
  done
  if [[ -n $problem ]]; then
    echo "FAIL tintora $arguments:$problem"
    failures=$((failures + 1))
  else
    echo "ok   tintora $arguments"
  fi
done <<'TABLE'
--help|0|^Usage: tintora \[options\] \[FILE\].*--version.*Keys:.*Alt\+F|-
--version|0|^Tintora 7\.0$|-
--frobnicate|2|-|^tintora: Unknown option '--frobnicate'\..*Usage: tintora \[options\] \[FILE\]
one.bmp two.bmp|2|-|^tintora: One FILE at most\..*Usage: tintora
|1|-|^Tintora cannot start: there is no display to show its windows on \(DISPLAY is not set\)\.$
TABLE

# The batch runs, with no display either: arguments | exit status | what standard
# error matches ("-" for empty) | whether OUT is written. Standard output stays empty.
# What the format libraries say reaches standard error only inside the program's
# own message: a JPEG they warn of and read, an icon whose PNG data they refuse.
while IFS='|' read -r arguments status err written; do
  read -ra words <<<"$arguments"
  out=${words[-2]}
  [[ ${words[-3]} == -o ]] || out=$tmp/none.bmp
  rm -f "$out"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$program" "${words[@]}" >"$tmp/out" 2>"$tmp/err"
  got=$?
  problem=
  [[ $got -eq $status ]] || problem+=" exit status $got, not $status;"
  [[ -s $tmp/out ]] && problem+=" stdout not empty;"
  text=$(<"$tmp/err")
  if [[ $err == - ]]; then
    [[ -z $text ]] || problem+=" stderr not empty: ${text:0:200};"
  else
    [[ $text =~ $err ]] || problem+=" stderr is not /$err/: ${text:0:200};"
  fi
  if [[ $written == yes ]]; then
    [[ $(head -c 2 "$out" 2>/dev/null) == BM ]] || problem+=" no bitmap at $out;"
  else
    [[ -e $out ]] && problem+=" $out was written;"
  fi
  if [[ -n $problem ]]; then
    echo "FAIL tintora $arguments:$problem"
    failures=$((failures + 1))
  else
    echo "ok   tintora $arguments"
  fi
done <<TABLE
--apply RGB2,Sea --strength 40 --primary 102030 -o $tmp/a.bmp $data/seed/tiny.jpg|0|-|yes
--apply Blur -o $tmp/b.bmp $data/seed/tiny.bmp|1|no command "Blur"|no
--apply RED1 --strength 0 -o $tmp/c.bmp $data/seed/tiny.bmp|1|outside 1 to 200|no
--apply RED1 --strength 99999999999 -o $tmp/c.bmp $data/seed/tiny.bmp|1|^The strength 99999999999 lies outside 1 to 200\.$|no
--apply RED1 --strength x -o $tmp/c.bmp $data/seed/tiny.bmp|2|^tintora: --strength "x" is not a whole number in digits\..*Usage:|no
--apply RED1 --strength +5 -o $tmp/c.bmp $data/seed/tiny.bmp|2|^tintora: --strength "\+5" is not a whole number in digits\.|no
--apply RED1 --strength -5 -o $tmp/c.bmp $data/seed/tiny.bmp|2|^tintora: --strength "-5" is not a whole number in digits\.|no
--apply RED1 --strength=٥ -o $tmp/c.bmp $data/seed/tiny.bmp|2|^tintora: --strength "٥" is not a whole number in digits\.|no
--apply RED1 -o $tmp/c.bmp/ $data/seed/tiny.bmp|2|^tintora: -o "$tmp/c\.bmp/" names a folder; OUT is the file to write\..*Usage:|no
--apply RED1 -o $tmp/c.bmp/. $data/seed/tiny.bmp|2|names a folder|no
--apply RED1 -o $tmp/none/.. $data/seed/tiny.bmp|2|names a folder|no
--apply RED1 --primary 12345 -o $tmp/c.bmp $data/seed/tiny.bmp|1|six hex digits|no
--apply RED1 --primary 0x1234 -o $tmp/c.bmp $data/seed/tiny.bmp|1|six hex digits|no
--apply RED1 -o $tmp/d.bmp $tmp/missing.bmp|1|missing\.bmp|no
--apply RED1 -o $tmp/no/such/e.bmp $data/seed/tiny.bmp|1|no/such|no
--apply RED1 $data/seed/tiny.bmp|2|needs -o OUT and IN|no
--strength 5 $data/seed/tiny.bmp|2|go with --apply|no
--apply RED1 --apply RGB2 -o $tmp/f.bmp $data/seed/tiny.bmp|2|^tintora: --apply is given more than once\.|no
--apply RED1 --strength 3 --strength 4 -o $tmp/f.bmp $data/seed/tiny.bmp|2|^tintora: --strength is given more than once\.|no
--apply RED1 --primary 102030 --primary 405060 -o $tmp/f.bmp $data/seed/tiny.bmp|2|^tintora: --primary is given more than once\.|no
--apply RED1 -o $tmp/g.bmp -o $tmp/f.bmp $data/seed/tiny.bmp|2|^tintora: -o is given more than once\.|no
--apply RED1 --primary ١٢٣٤٥٦ -o $tmp/f.bmp $data/seed/tiny.bmp|1|six hex digits|no
--apply RED1 --primary １２３４５６ -o $tmp/f.bmp $data/seed/tiny.bmp|1|six hex digits|no
--apply RED1 -o $tmp/out$ff.bmp $tmp/in$fe.bmp|0|-|yes
--apply RED1 -o $tmp/f.bmp $tmp/missing$ff.bmp|1|"$tmp/missing$ff\.bmp"|no
--apply RED1 -o $tmp/f.bmp $tmp/large.bmp|1|^Cannot open "$tmp/large\.bmp": it is not a picture in a format this program reads\.$|no
--apply RED1 -o $tmp/h.bmp $data/jfif_2.jpg|0|-|yes
--apply RED1 -o $tmp/f.bmp $data/damaged/png_in_icon_bad_filter.ico|1|^Cannot open "[^"]*": the picture's data is damaged \(bad adaptive filter value\)\.$|no
TABLE
# Strengths with a space in them, which the table cannot hold.
for strength in " 5" "5 " "5 0"; do
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --apply RED1 --strength "$strength" \
    -o "$tmp/s.bmp" "$data/seed/tiny.bmp" >/dev/null 2>"$tmp/err"
  got=$?
  if [[ $got -eq 2 && $(head -n 1 "$tmp/err") == "tintora: --strength \"$strength\" is not a whole number in digits." &&
    ! -e $tmp/s.bmp ]]; then
    echo "ok   tintora --strength \"$strength\""
  else
    echo "FAIL tintora --strength \"$strength\": exit status $got, stderr: $(head -n 1 "$tmp/err")"
    failures=$((failures + 1))
  fi
done
((failures == 0)) || exit 1

# A display that cannot be reached is named, in one line too.
XDG_RUNTIME_DIR=$tmp DISPLAY=:65000 "$program" 2>"$tmp/err"
status=$?
[[ $status -eq 1 && $(<"$tmp/err") == 'Tintora cannot start: the display ":65000" cannot be opened.' ]] ||
  fail "a display that cannot be reached: status $status, standard error: $(<"$tmp/err")"

# A FILE that loads: no message box, and the program runs until it is closed.
# Its name has a byte that is no UTF-8, which the program must keep to find it.
start_program "$tmp/in$fe.bmp"
# A message box would have come up with the main window, before the screen settled.
[[ -z $(xdotool search --name '^Open picture$' 2>/dev/null) ]] || fail "a picture that loads brought up a message box"
close_window "$window"
expect_exit_0 "tintora FILE that loads"

# A FILE that fails: the message box of File > Open, then the program runs on.
start_program "$data/damaged/sound.wma"
find_window '^Open picture$' >/dev/null || fail "no message box 'Open picture' for a file that fails"
xdotool key Return # find_window gave the box the focus
wait_until window_gone '^Open picture$' || fail "the message box stayed"
# The program runs on: its File menu still comes up.
xdotool windowfocus --sync "$window"
bring_up key --window "$window" alt+f || fail "the program ended with the message box"
xdotool key Escape
kill -0 "$pid" 2>/dev/null || fail "the program ended with the message box"
close_window "$window"
expect_exit_0 "tintora FILE that fails"
