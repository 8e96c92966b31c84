#!/usr/bin/env bash
# Builds the Debian packages from debian/ with dpkg-buildpackage, in a copy of the source
# tree under OUT_DIR (dpkg-buildpackage writes its results beside the tree it builds), and
# checks them with lintian.
#
# usage: build-package.sh OUT_DIR [SOURCE_DIR]
#   SOURCE_DIR (default: this tree) is copied as git sees it: tracked and new files, not
#   what .gitignore leaves out (the build folders).
set -euo pipefail
out=$1
src=${2:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
out=$(mkdir -p "$out" && cd "$out" && pwd)
version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
tree=$out/volley-$version

rm -rf "$tree" "$out"/*.deb "$out"/*.buildinfo "$out"/*.changes
mkdir -p "$tree"
(cd "$src" && git ls-files -z --cached --others --exclude-standard |
  xargs -0 -I{} sh -c '[ -e "{}" ] && printf "%s\0" "{}" || true' |
  tar --null -T - -cf -) | tar -C "$tree" -xf -
(cd "$tree" && dpkg-buildpackage -us -uc -b) >"$out/dpkg-buildpackage.log" 2>&1 ||
  { tail -n 60 "$out/dpkg-buildpackage.log"; echo "package: dpkg-buildpackage failed (log: $out/dpkg-buildpackage.log)"; exit 1; }
lintian --pedantic --fail-on error,warning --info --no-tag-display-limit "$out"/*.changes
ls "$out"/*.deb
