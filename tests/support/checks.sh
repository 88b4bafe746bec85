# Shared by the test scripts that check several things and report every fault:
# a scratch folder $scratch, removed at exit; `fail REASON` notes a fault and
# goes on; `finish MESSAGE` ends the script, with MESSAGE if nothing failed.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}
finish() {
  ((failures == 0)) && echo "$1"
  exit $((failures > 0))
}
