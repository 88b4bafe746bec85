#!/usr/bin/env bash
# Every program built here finds its libraries only in folders that do not depend
# on where it is started: each entry of its run path is absolute or starts at the
# program's own folder ($ORIGIN). An empty entry is the working directory, as is
# a relative one below it, and a library placed there would be loaded and run.
set -u
build=$1
program=$2
readelf=$3
failures=0
checked=()
while IFS= read -r -d '' file; do
  [[ $(head -c 4 "$file") == $'\x7fELF' ]] || continue
  checked+=("$file")
  # "Library runpath: [a:b]" or "Library rpath: [a:b]"
  while IFS= read -r path; do
    bad=()
    rest=$path:
    while [[ -n $rest ]]; do
      entry=${rest%%:*}
      rest=${rest#*:}
      [[ $entry == /* || $entry == '$ORIGIN'* || $entry == '${ORIGIN}'* ]] || bad+=("'$entry'")
    done
    if ((${#bad[@]})); then
      echo "FAIL $file: its run path [$path] has the empty or relative entries ${bad[*]}"
      failures=$((failures + 1))
    fi
  done < <("$readelf" -d "$file" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*: \[\(.*\)\]$/\2/p')
done < <(find "$build" -name CMakeFiles -prune -o -type f -perm -u+x -print0)

# The program itself must be among those read, or the check proved nothing.
[[ " ${checked[*]} " == *" $program "* ]] || { echo "FAIL $program was not found in $build"; exit 1; }
echo "${#checked[@]} programs read"
((failures == 0))
