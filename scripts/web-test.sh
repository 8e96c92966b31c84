#!/usr/bin/env bash
# Plays the browser build in Debian's headless Chromium and checks it: the title page
# draws (its screenshot holds the game's colours), a seeded bot run prints the same lines
# as the desktop build, and a reload of the page keeps the save.
#
# usage: web-test.sh WEB_BUILD_DIR DESKTOP_VOLLEY        exit status 0 when all hold
set -euo pipefail

web="$(realpath "$1")"
desktop="$(realpath "$2")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/volley-web-test.XXXXXX")"
seed=7
games=2
limit=${WEB_TEST_TIMEOUT:-240}   # seconds for the whole browser run, a stop for a hung page

server_pid=""
browser_pid=""
cleanup() {
  [ -z "$browser_pid" ] || kill "$browser_pid" 2>/dev/null || true
  [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

say() { printf 'test-web: %s\n' "$*"; }
failures=0
passes=0
fail() { say "FAILED: $*"; failures=$((failures + 1)); }
pass() { say "ok: $*"; passes=$((passes + 1)); }

browser="$(command -v chromium || true)"
[ -n "$browser" ] || { say "chromium not found (Debian package chromium)"; exit 1; }

# The desktop's lines for the same seed: two games from a fresh save, then one more game
# on that save (its best score and coins come from what was stored).
"$desktop" --headless --autoplay "$games" --seed "$seed" --data-dir "$work/desktop" >"$work/desktop-first.jsonl"
"$desktop" --headless --autoplay 1 --seed "$seed" --data-dir "$work/desktop" >"$work/desktop-again.jsonl"

mkdir -p "$work/reports"
python3 "$here/scripts/web-serve.py" "$web" --port 0 --reports "$work/reports" --port-file "$work/port" &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { say "the server did not start"; exit 1; }
base="http://127.0.0.1:$(cat "$work/port")/volley.html"

urlencode() { python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=""))' "$1"; }
page() {  # page NAME ARGS [NEXT_URL [EXTRA_QUERY]]
  local url="$base?report=$1&args=$(urlencode "$2")"
  [ -z "${3:-}" ] || url="$url&next=$(urlencode "$3")"
  printf '%s%s\n' "$url" "${4:-}"
}

# One browser session walks through the pages: the title page with a screenshot, while a
# second copy of the game in a frame of it is refused; the bot's games; a reload that plays
# one more game on what the first visit stored; then a player's mouse presses PLAY and a
# finger aims and lets go, and the screenshot shows the volley in flight; last, a game
# whose page is hidden and shown again pauses as on a loss of focus, and saves.
aim_input="60:down:0.5:0.59,62:up:0.5:0.59,150:touchstart:0.5:0.6,155:touchmove:0.45:0.5"
aim_input="$aim_input,160:touchmove:0.35:0.4,170:touchend:0.35:0.4"
hide_input="60:down:0.5:0.59,62:up:0.5:0.59,100:hide:0:0,104:show:0:0"
hide_url="$(page hide "--frames 120 --seed $seed --screenshot /tmp/hide.png" "" "&input=$hide_input")"
aim_url="$(page aim "--frames 185 --seed $seed --screenshot /tmp/aim.png" "$hide_url" "&input=$aim_input")"
reload_url="$(page reload "--headless --autoplay 1 --seed $seed" "$aim_url")"
autoplay_url="$(page autoplay "--headless --autoplay $games --seed $seed" "$reload_url")"
second_url="$(page second "--frames 1")"
title_url="$(page title "--frames 120 --screenshot /tmp/title.png" "$autoplay_url" "&second=$(urlencode "$second_url")")"

flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$work/profile"
       --window-size=540,960 --autoplay-policy=no-user-gesture-required)
[ "$(id -u)" != 0 ] || flags+=(--no-sandbox)
"$browser" "${flags[@]}" "$title_url" >"$work/browser.log" 2>&1 &
browser_pid=$!

for _ in $(seq $((limit * 10))); do
  [ -f "$work/reports/hide.json" ] && break
  kill -0 "$browser_pid" 2>/dev/null || break
  sleep 0.1
done
kill "$browser_pid" 2>/dev/null || true

report() {  # report NAME FIELD: a field of a page's report, or nothing
  python3 - "$work/reports/$1.json" "$2" <<'PY'
import json, sys
try:
    value = json.load(open(sys.argv[1])).get(sys.argv[2])
except (OSError, ValueError):
    sys.exit(0)
if isinstance(value, list):
    print("\n".join(str(v) for v in value))
elif value is not None:
    print(value)
PY
}
game_lines() { report "$1" lines | grep '^{"game"' || true; }

for name in title second autoplay reload aim hide; do
  [ -f "$work/reports/$name.json" ] ||
    say "the $name page did not report; the browser's log ends: $(grep -v dbus "$work/browser.log" | tail -c 1500)"
done

# The title page: the game drew, with the style's colours.
if [ "$(report title status)" = 0 ]; then
  report title screenshot | base64 -d >"$work/title.png" 2>/dev/null || true
  if python3 "$here/scripts/web-colours.py" "$work/title.png"; then
    pass "the title page draws ($(report title frames) frames, the first $(report title firstFrameMs | cut -d. -f1) ms after the page began)"
  else
    fail "the title page's screenshot lacks the game's colours"
  fi
  [ -z "${WEB_TEST_KEEP:-}" ] || cp "$work/title.png" "$WEB_TEST_KEEP/title.png"
else
  fail "the title page ended with status '$(report title status)': $(report title lines | tail -5)"
fi

if [ "$(report second status)" = refused ]; then
  pass "a second copy of the game in the same browser is refused while the first runs"
else
  fail "a second copy of the game was not refused (status '$(report second status)')"
fi

if [ "$(game_lines autoplay)" = "$(cat "$work/desktop-first.jsonl")" ] && [ -s "$work/desktop-first.jsonl" ]; then
  pass "seed $seed: the browser's $games games are the desktop's"
else
  fail "seed $seed: the browser's games differ from the desktop's"
  diff <(cat "$work/desktop-first.jsonl") <(game_lines autoplay) | head -10 || true
fi

if [ "$(game_lines reload)" = "$(cat "$work/desktop-again.jsonl")" ] && [ -s "$work/desktop-again.jsonl" ]; then
  pass "after a reload the game goes on from the stored save ($(game_lines reload | head -c 200))"
else
  fail "after a reload the save was not the one stored"
  diff <(cat "$work/desktop-again.jsonl") <(game_lines reload) | head -10 || true
fi

# A player's aim: the mouse pressed PLAY, a finger aimed; a ball flies over the field.
if [ "$(report aim status)" = 0 ]; then
  report aim screenshot | base64 -d >"$work/aim.png" 2>/dev/null || true
  [ -z "${WEB_TEST_KEEP:-}" ] || cp "$work/aim.png" "$WEB_TEST_KEEP/aim.png"
  if python3 "$here/scripts/web-colours.py" --flight "$work/aim.png"; then
    pass "a click starts a game and a touch aims and throws"
  else
    fail "after a click on PLAY and a touch aim, no ball flies over the field"
  fi
else
  fail "the aiming page ended with status '$(report aim status)': $(report aim lines | tail -5)"
fi

# Hidden at frame 100: the pause saves at once (the game commits nothing else then).
[ -z "${WEB_TEST_KEEP:-}" ] || report hide screenshot | base64 -d >"$WEB_TEST_KEEP/hide.png" 2>/dev/null || true
if report hide commitFrames | grep -qx '10[0-3]'; then
  pass "hiding the page pauses the game, which saves (commits at frames $(report hide commitFrames | tr '\n' ' '))"
else
  fail "hiding the page did not pause the game (commits at frames $(report hide commitFrames | tr '\n' ' '))"
fi

echo "test-web: $passes passed, $failures failed"
[ "$failures" = 0 ]
