#!/usr/bin/env bash
# Saves over files the user has protected, made as an ordinary user (root may
# write any file, so a run as root goes on as nobody): a file the user may not
# write, by its permission bits or by its access list, is refused with the
# system's reason and stays as it was, as cp leaves it; a file the user may
# write is replaced, keeping its access list, its extended attributes and its
# mode exactly, also where its folder would give a new file an access list.
set -u
program=$1
data=$2
build=$3
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

as_user=()
if [[ $(id -u) -eq 0 ]]; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
as() { "${as_user[@]}" "$@"; }

# A folder of the user's on a file system that takes access lists and user
# attributes: the scratch folder's (tmpfs may not), or else the build tree's.
chmod 755 "$scratch"
folder=
for base in "$scratch" "$build"; do
  candidate=$(mktemp -d -p "$base" protected.XXXXXX) || continue
  chmod 755 "$candidate"
  ((${#as_user[@]})) && chown nobody:nogroup "$candidate"
  if as touch "$candidate/probe" && as setfattr -n user.probe -v 1 "$candidate/probe" 2>/dev/null &&
    as setfacl -m u:1000:r "$candidate/probe" 2>/dev/null; then
    rm "$candidate/probe"
    folder=$candidate
    break
  fi
  rm -rf "$candidate"
done
if [[ -z $folder ]]; then
  echo "SKIP: neither $scratch nor $build takes access lists and user attributes"
  exit 77
fi
trap 'rm -rf "$scratch" "$folder"' EXIT

as cp "$data/seed/tiny.bmp" "$folder/in.bmp"
"$program" --apply RED1 -o "$scratch/want.bmp" "$folder/in.bmp" || fail "the reference save exits with $?"

# What a save must leave alone or carry over: the folder's names, the mode,
# owner and group, the access list and the user's attributes.
state() {
  (cd "$folder" && find . | sort)
  stat -c '%a %u %g' "$1"
  getfacl -n -p --omit-header "$1" 2>&1
  getfattr -d -m '^user\.' --absolute-names "$1" 2>&1
}

# Saves over name as the user, which must be refused (status 1, the system's
# reason, the picture kept) or replace the picture; either way all the rest
# stays as it was.
save_over() { # name, what it has, refused or replaced
  local before status
  before=$(state "$folder/$1")
  as "$program" --apply RED1 -o "$folder/$1" "$folder/in.bmp" 2>"$scratch/err"
  status=$?
  if [[ $3 == refused ]]; then
    [[ $status -eq 1 &&
      $(<"$scratch/err") == "Cannot save \"$folder/$1\": the file may not be written (Permission denied); it is unchanged." ]] ||
      fail "$2: exit status $status, standard error: $(<"$scratch/err")"
    cmp -s "$folder/$1" "$folder/in.bmp" || fail "$2: the picture was replaced"
  else
    [[ $status -eq 0 ]] || fail "$2: exit status $status: $(<"$scratch/err")"
    cmp -s "$folder/$1" "$scratch/want.bmp" || fail "$2: the file does not hold the new picture"
  fi
  [[ $(state "$folder/$1") == "$before" ]] || fail "$2: changed from
$before
to
$(state "$folder/$1")"
}

as cp "$folder/in.bmp" "$folder/locked.bmp"
as chmod 444 "$folder/locked.bmp"
save_over locked.bmp "the user's own file, mode 444" refused
if ((${#as_user[@]})); then
  cp "$folder/in.bmp" "$folder/roots.bmp"
  chmod 644 "$folder/roots.bmp"
  save_over roots.bmp "a file of root's, mode 644" refused
  cp "$folder/in.bmp" "$folder/listed.bmp"
  chmod 666 "$folder/listed.bmp"
  setfacl -m u:nobody:r "$folder/listed.bmp"
  save_over listed.bmp "mode 666 with an access list that lets the user only read" refused
fi

as cp "$folder/in.bmp" "$folder/shared.bmp"
as chmod 640 "$folder/shared.bmp"
as setfacl -m u:1000:rw "$folder/shared.bmp"
as setfattr -n user.note -v "drawn on Tuesday" "$folder/shared.bmp"
as setfattr -n user.empty "$folder/shared.bmp"
save_over shared.bmp "an access list for user 1000 and two user attributes" replaced

as mkdir "$folder/sub"
as setfacl -d -m u:1000:rwx "$folder/sub"
as cp "$folder/in.bmp" "$folder/sub/plain.bmp"
as setfacl -b "$folder/sub/plain.bmp"
as chmod 600 "$folder/sub/plain.bmp"
save_over sub/plain.bmp "no access list, in a folder whose default would give one" replaced

finish "protected files stay as they were; saved ones keep their access and attributes"
