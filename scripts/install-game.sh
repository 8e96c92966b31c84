#!/usr/bin/env bash
# make install's second half: installs the game's component of a configured and built tree
# (stripped), and writes beside it what make uninstall reads: installed_files.txt (every
# file, DESTDIR included) and made_folders.txt (the folders that did not exist before).
#
# usage: install-game.sh BUILD_DIR [DESTDIR [LISTS_DIR]]    (the lists go to BUILD_DIR by default)
set -euo pipefail
build=$1
destdir=${2:-}
lists=${3:-$build}
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
[ -n "$prefix" ] || { echo "install-game.sh: $build is not configured" >&2; exit 1; }

# A staged install first tells which folders the real one needs.
stage=$(mktemp -d "${TMPDIR:-/tmp}/volley-stage.XXXXXX")
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --component game --strip >/dev/null
made=()
while IFS= read -r folder; do
  real=$destdir${folder#"$stage"}
  [ -d "$real" ] || made+=("$real")
done < <(find "$stage" -mindepth 1 -type d | sort)

DESTDIR=$destdir cmake --install "$build" --component game --strip
sed "s|^|$destdir|" "$build/install_manifest_game.txt" > "$lists/installed_files.txt"
printf '%s\n' "${made[@]}" > "$lists/made_folders.txt"
echo "installed $(wc -l < "$lists/installed_files.txt") files under $destdir$prefix (${#made[@]} new folders)"
