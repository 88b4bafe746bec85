#!/usr/bin/env bash
# layers.sh on small trees of its own: it passes a tree whose includes point
# down, and fails each way of pointing up or sideways, a missing layer folder
# and a part of the core it does not know.
set -uo pipefail
check=$(dirname "$(realpath "$0")")/layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree with one header in every layer, each including one below it.
tree() {
  rm -rf "$work/tree"
  for folder in core/picture core/document core/filters core/effects core/files core/text core/tools core/view core/commands windows/image frame; do
    mkdir -p "$work/tree/$folder"
    echo '#pragma once' >"$work/tree/$folder/Part.h"
  done
  echo '#include "core/picture/Part.h"' >>"$work/tree/core/effects/Part.h"
  echo '#include "core/effects/Part.h"' >>"$work/tree/core/commands/Part.h"
  echo '#include <QImage>' >>"$work/tree/windows/image/Part.h"
  echo '#include "../../core/commands/Part.h"' >>"$work/tree/windows/image/Part.h"
  echo '#include "frame/Part.h"' >"$work/tree/main.cpp"
}

expect() { # what, the status wanted
  bash "$check" "$work/tree" >"$work/out" 2>&1
  local got=$?
  if ((got != $2)); then
    echo "$1: layers.sh gave $got, not $2:"
    cat "$work/out"
    ((++failures))
  fi
}

tree
expect "includes that point down" 0

cases=(
  'windows/image/Part.h|#include <frame/Part.h>'
  'core/picture/Part.h|#  include "windows/image/Part.h"'
  'core/picture/Part.h|	#	include	"core/commands/Part.h"'
  'core/picture/Part.h|#include "../../frame/Part.h"'
  'core/filters/Part.h|#include "../effects/Part.h"'
  'core/text/Part.h|#include "core/tools/Part.h"'
  'core/picture/Part.h|#include "tests/support/TestPictures.h"'
  'frame/Part.h|#include "../main.cpp"'
)
for c in "${cases[@]}"; do
  tree
  echo "${c#*|}" >>"$work/tree/${c%%|*}"
  expect "${c%%|*} with ${c#*|}" 1
done

tree
rm -rf "$work/tree/core/text"
expect "core/text/ missing" 1

tree
mkdir -p "$work/tree/core/widgets" && echo '#pragma once' >"$work/tree/core/widgets/W.h"
expect "a part of the core with no place" 1

tree
rm "$work/tree/frame/Part.h"
expect "frame/ with no source" 1

exit $((failures > 0))
