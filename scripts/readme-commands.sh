#!/usr/bin/env bash
# Runs every command block of README.md that is not marked interactive, from
# the top of the repository, each in a shell of its own that stops at the
# first failing command. A block opens with ```sh; one that opens with
# ```sh interactive (the programs, ./run, ./test itself) is left to a person
# (the terminal tests cover the programs). Run by ./test after the builds.
set -u
cd "$(dirname "$0")/.."
blocks=$(mktemp -d)
trap 'rm -rf "$blocks"' EXIT
awk -v dir="$blocks" '
  /^```/ && open { open = 0; close(file); next }
  /^```sh *$/ { open = 1; file = sprintf("%s/%03d.sh", dir, ++n); printf "" > file; next }
  open { print >> file }
' README.md
status=0
count=0
for block in "$blocks"/*.sh; do
  [ -f "$block" ] || continue
  count=$((count + 1))
  if ! output=$(bash -e -u -o pipefail "$block" 2>&1); then
    echo "README command failed:"
    sed 's/^/    /' "$block"
    echo "$output"
    status=1
  fi
done
echo "README commands run: $count"
exit $status
