#!/usr/bin/env bash
# Each layer includes only itself and the layers below it:
# core < windows < frame < main.cpp. Prints every include that points up.
set -euo pipefail
root=$1
status=0
check() { # folder, then the folders it must not include
  local folder=$1; shift
  for above in "$@"; do
    if grep -rn --include='*.h' --include='*.cpp' "#include \"$above/" "$root/$folder"; then
      echo "$folder/ includes $above/, a layer above it"
      status=1
    fi
  done
}
check core windows frame tests bench
check windows frame tests bench
check frame tests bench
exit $status
