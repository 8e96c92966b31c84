#!/usr/bin/env bash
# Installs the game from a build tree into a temporary prefix, as `make install` does, and
# plays the installed game from another working folder with VOLLEY_ASSETS unset: it must
# find its assets in <prefix>/share/games/volley by itself. Then the same with DESTDIR.
#
# usage: install_test.sh BUILD_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/volley-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
unset VOLLEY_ASSETS

fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" --component game >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install into $prefix"; }
cp "$build/install_manifest_game.txt" "$work/installed_files.txt"

app_id=$(sed -n 's/^VOLLEY_APP_ID:STRING=//p' "$build/CMakeCache.txt")
for f in bin/volley \
         share/games/volley/settings.json share/games/volley/DefinitionData/ball_table.xml \
         share/games/volley/Sprites/ball.png share/games/volley/Sounds/button_click.wav \
         share/games/volley/Fonts/DejaVuSans.ttf \
         "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
         share/man/man6/volley.6.gz share/doc/volley/copyright share/doc/volley/changelog.gz; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/volley" ] || fail "bin/volley is not executable"
# --version names the project()'s version.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ "$("$prefix/bin/volley" --version)" = "volley $version" ] || fail "volley --version is not \"volley $version\""
[ "$("$prefix/bin/volley" -v)" = "volley $version" ] || fail "volley -v is not \"volley $version\""
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/volley.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # The PNG header's width and height, big-endian, at bytes 16..23.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done
# The menu entry's icon is the one installed at every size.
icon_name=$(sed -n 's/^Icon=//p' "$prefix/share/applications/$app_id.desktop")
[ "$icon_name" = volley ] || fail "the menu entry's icon is \"$icon_name\", installed is volley"
# The manual page documents every option that --help lists.
gzip -dc "$prefix/share/man/man6/volley.6.gz" | sed 's/\\-/-/g' >"$work/volley.6"
options=$("$prefix/bin/volley" --help | grep -o -- '--[a-z-]*' | sort -u)
[ -n "$options" ] || fail "volley --help lists no options"
for option in $options; do
  grep -q -- "$option" "$work/volley.6" || fail "the manual page does not document $option"
done
# Every installed asset is the source tree's file, and nothing the game needs is left out.
src=$(sed -n 's/^volley_SOURCE_DIR:STATIC=//p' "$build/CMakeCache.txt")
# ... and the build's compiled translations under locale/.
{ (cd "$src/assets" && find . -type f ! -name STYLE.md)
  (cd "$build/locale" && find . -type f -name '*.mo' | sed 's|^\./|./locale/|'); } | sort >"$work/wanted"
(cd "$prefix/share/games/volley" && find . -type f | sort) >"$work/got"
diff -u "$work/wanted" "$work/got" || fail "share/games/volley differs from assets/"

# The menu entry's command, run from elsewhere with only the prefix's bin/ on the PATH.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$app_id.desktop")
[ "$exec_line" = volley ] || fail "the menu entry runs \"$exec_line\", not volley"
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
status=0
PATH="$prefix/bin:$PATH" HOME="$work/home" XDG_DATA_HOME="" \
  "$exec_line" --headless --frames 30 >"$work/run.log" 2>&1 || status=$?
[ "$status" = 0 ] || { cat "$work/run.log" >&2; fail "installed volley --headless --frames 30 exited $status"; }
[ -f "$work/home/.local/share/volley/settings.db" ] || fail "no save under HOME/.local/share/volley"

# It really read the prefix's assets: with one picture gone from there, start-up names
# the prefix's folder and fails.
mv "$prefix/share/games/volley/Sprites/ball.png" "$work/ball.png"
status=0
"$prefix/bin/volley" --headless --frames 30 --data-dir "$work/data" >"$work/run.log" 2>&1 || status=$?
[ "$status" = 1 ] || { cat "$work/run.log" >&2; fail "without a picture the installed game exited $status, not 1"; }
grep -q "under $prefix/share/games/volley" "$work/run.log" ||
  { cat "$work/run.log" >&2; fail "the failure does not name $prefix/share/games/volley"; }
mv "$work/ball.png" "$prefix/share/games/volley/Sprites/ball.png"

# The translations are read from the prefix too: with the German one gone, --lang de says
# which file it could not read and plays on in English.
mv "$prefix/share/games/volley/locale/de/LC_MESSAGES/volley.mo" "$work/de.mo"
status=0
"$prefix/bin/volley" --lang de --headless --frames 3 --data-dir "$work/data-de" >"$work/run.log" 2>&1 || status=$?
[ "$status" = 0 ] || { cat "$work/run.log" >&2; fail "without the German catalogue the installed game exited $status"; }
grep -q "the texts stay in English: cannot read $prefix/share/games/volley/locale/de/LC_MESSAGES/volley.mo" \
  "$work/run.log" || { cat "$work/run.log" >&2; fail "the missing catalogue is not named"; }
mv "$work/de.mo" "$prefix/share/games/volley/locale/de/LC_MESSAGES/volley.mo"

# VOLLEY_ASSETS still wins over the prefix.
status=0
VOLLEY_ASSETS="$work/none" "$prefix/bin/volley" --headless --frames 30 --data-dir "$work/data" \
  >"$work/run.log" 2>&1 || status=$?
[ "$status" = 1 ] && grep -q "under $work/none" "$work/run.log" ||
  { cat "$work/run.log" >&2; fail "VOLLEY_ASSETS=$work/none did not replace the prefix's assets (exit $status)"; }

# DESTDIR: a staged install under another root keeps the prefix's layout below it.
DESTDIR="$work/stage" cmake --install "$build" --prefix /opt/volley --component game >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "DESTDIR install"; }
[ -x "$work/stage/opt/volley/bin/volley" ] && [ -d "$work/stage/opt/volley/share/games/volley/Sprites" ] ||
  fail "DESTDIR=$work/stage did not install under $work/stage/opt/volley"
status=0
"$work/stage/opt/volley/bin/volley" --headless --frames 30 --data-dir "$work/data" >"$work/run.log" 2>&1 || status=$?
[ "$status" = 0 ] || { cat "$work/run.log" >&2; fail "the staged volley exited $status"; }

# The installed desktop files pass the desktops' own checks as a whole tree.
appstreamcli validate-tree --no-net "$prefix" >"$work/validate.log" 2>&1 ||
  { cat "$work/validate.log" >&2; fail "appstreamcli validate-tree $prefix"; }
# Uninstalling removes every installed file and the game's own folders, and nothing else.
mkdir -p "$prefix/share/applications"
touch "$prefix/share/applications/other.desktop"
cmake -DMANIFEST="$work/installed_files.txt" -P "$src/cmake/uninstall.cmake" >"$work/uninstall.log" 2>&1 ||
  { cat "$work/uninstall.log" >&2; fail "uninstall from $prefix"; }
left=$(cd "$prefix" && find . -type f | sort)
[ "$left" = "./share/applications/other.desktop" ] || fail "left after uninstalling: $left"
[ ! -e "$prefix/share/games/volley" ] && [ ! -e "$prefix/share/doc/volley" ] ||
  fail "the game's folders are still there after uninstalling"

# make install's way (scripts/install-game.sh) into an empty root: every folder it made goes
# again with make uninstall, and nothing is left at all.
root=$work/root
mkdir -p "$root" "$work/lists"
"$src/scripts/install-game.sh" "$build" "$root" "$work/lists" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "install-game.sh into $root"; }
[ -s "$work/lists/made_folders.txt" ] || fail "install-game.sh listed no folders it made"
cmake -DMANIFEST="$work/lists/installed_files.txt" -DFOLDERS="$work/lists/made_folders.txt" \
  -P "$src/cmake/uninstall.cmake" >"$work/uninstall.log" 2>&1 ||
  { cat "$work/uninstall.log" >&2; fail "uninstall from $root"; }
left=$(cd "$root" && find . -mindepth 1 | sort)
[ -z "$left" ] || fail "left under an empty root after uninstalling: $left"

echo "installed into $prefix and played 30 frames from $work/elsewhere"
