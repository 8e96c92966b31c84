#!/usr/bin/env bash
# Builds the packages twice, from two clones of this repository's HEAD in two folders of
# different names and depths, and compares the results byte for byte.
#
# usage: reproducible-package.sh WORK_DIR
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mkdir -p "$1" && cd "$1" && pwd)
rm -rf "$work/a" "$work/second"
git clone -q "$top" "$work/a/volley"
git clone -q "$top" "$work/second/place/other-name"
"$top/scripts/build-package.sh" "$work/a/out" "$work/a/volley" >/dev/null
"$top/scripts/build-package.sh" "$work/second/out" "$work/second/place/other-name" >/dev/null
status=0
for deb in "$work"/a/out/*.deb; do
  name=$(basename "$deb")
  if cmp -s "$deb" "$work/second/out/$name"; then
    echo "reproducible: $name identical ($(sha256sum < "$deb" | cut -c1-16))"
  else
    echo "reproducible: $name DIFFERS between the two builds"; status=1
  fi
done
exit $status
