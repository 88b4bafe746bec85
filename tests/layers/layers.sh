#!/usr/bin/env bash
# Each layer includes only itself and the layers below it:
# core < windows < frame < main.cpp, and inside the core the picture, then the
# document, filters, effects, files, text, tools and view (each of which sees only the
# picture and itself), then the commands. The build already refuses an include that
# names a folder above through the layers' include roots; this also follows
# includes that the roots cannot stop: relative ones ("../frame/..."), and any
# spelling of the directive (#  include, <frame/...>). Prints every include
# that points up or sideways, and fails on a layer folder that is missing or
# empty, or a part of the core that has no place in the order.
set -uo pipefail
root=$(realpath "$1")
status=0
fail() {
  echo "$*"
  status=1
}

# The part of the program a path from the root lies in, and its rank.
part() {
  case $1 in
  core/*/*) local sub=${1#core/}; echo "core/${sub%%/*}" ;;
  windows/* | frame/* | tests/* | bench/* | tools/* | fuzz/* | assets/*) echo "${1%%/*}" ;;
  main.cpp) echo main.cpp ;;
  *) echo "" ;;
  esac
}
rank() {
  case $1 in
  core/picture) echo 0 ;;
  core/document | core/filters | core/effects | core/files | core/text | core/tools | core/view) echo 1 ;;
  core/commands) echo 2 ;;
  windows) echo 3 ;;
  frame) echo 4 ;;
  main.cpp) echo 5 ;;
  tests | bench | tools | fuzz | assets) echo 6 ;;
  *) echo "" ;;
  esac
}

layers=(core/picture core/document core/filters core/effects core/files core/text core/tools core/view core/commands windows frame)
for folder in "${layers[@]}"; do
  [[ -d $root/$folder ]] || fail "$folder/ is missing"
  [[ -n $(find "$root/$folder" -name '*.h' -o -name '*.cpp' 2>/dev/null | head -1) ]] ||
    fail "$folder/ holds no source"
done
[[ -f $root/main.cpp ]] || fail "main.cpp is missing"
for folder in "$root"/core/*/; do
  name=core/$(basename "$folder")
  [[ -n $(rank "$name") ]] || fail "$name/ has no place in the order of the core's parts"
done

pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]*)[>"]'
while IFS= read -r line; do
  file=${line%%:*}
  rest=${line#*:}
  number=${rest%%:*}
  directive=${rest#*:}
  [[ $directive =~ $pattern ]] || continue
  target=${BASH_REMATCH[2]}
  # Qt's, the system's and the format libraries' headers name no folder of the program.
  [[ $target == .* || -n $(part "$target") ]] || [[ ${BASH_REMATCH[1]} == '"' ]] || continue
  from=${file#"$root"/}
  # A quoted include is looked for beside the file first, then from the roots.
  if [[ ${BASH_REMATCH[1]} == '"' && -e $(dirname "$file")/$target ]]; then
    resolved=$(realpath -m --relative-to="$root" "$(dirname "$file")/$target")
  else
    resolved=$(realpath -m --relative-to="$root" "$root/$target")
  fi
  to=$(part "$resolved")
  [[ -n $to ]] || continue # not the program's: Qt, the system, the format libraries
  mine=$(part "$from")
  [[ $to == "$mine" ]] && continue
  if (($(rank "$to") > $(rank "$mine"))); then
    fail "$from:$number includes $target ($to/), which lies above $mine/"
  elif (($(rank "$to") == $(rank "$mine"))); then
    fail "$from:$number includes $target ($to/), which lies beside $mine/"
  fi
done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' \
           "${layers[@]/#/$root/}" "$root/main.cpp" 2>/dev/null)
exit $status
