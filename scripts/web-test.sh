#!/usr/bin/env bash
# Plays the browser build in Debian's headless Chromium and checks it: the title page
# draws (its screenshot holds the game's colours) with no error on the way, a seeded bot run
# prints the same lines as the desktop build, a reload of the page keeps the save, the
# frames of a volley keep pace with the display, a desktop replay given by address plays
# to the desktop's line, and a reload with the network gone comes from the service worker.
# It prints the first visit's size (web-size ...) and the frames' pace (web-frames ...).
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

# What a first visit downloads, compressed: at most 3.2 MB.
size_line="$(python3 "$here/scripts/web-size.py" "$web" | grep '^web-size html=')"
echo "$size_line"
total_gz="${size_line##*total_gz=}"
if [ "$total_gz" -le 3200000 ]; then pass "a first visit downloads $total_gz bytes compressed (at most 3.2 MB)"
else fail "a first visit downloads $total_gz bytes compressed, more than 3.2 MB"; fi

# The desktop's replays of those games, served to the page by address.
replay="$(ls "$work/desktop/replays"/replay-*.txt 2>/dev/null | head -1 || true)"
[ -n "$replay" ] || { say "the desktop's games left no replay in $work/desktop/replays"; exit 1; }
"$desktop" --headless --replay "$replay" >"$work/desktop-replay.jsonl"
"$desktop" --headless --replay "$replay" --verify >"$work/desktop-verify.jsonl"

mkdir -p "$work/reports"
python3 "$here/scripts/web-serve.py" "$web" --port 0 --reports "$work/reports" --port-file "$work/port" \
  --also "/replays/=$work/desktop/replays" &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { say "the server did not start"; exit 1; }
base="http://127.0.0.1:$(cat "$work/port")/volley.html"

page_base="$base"
# shellcheck source=scripts/web-test-pages.sh
. "$here/scripts/web-test-pages.sh"

# One browser session walks through the pages: the title page with a screenshot, while a
# second copy of the game in a frame of it is refused; the bot's games; a reload that plays
# one more game on what the first visit stored; then a player's mouse presses PLAY and a
# finger aims and lets go, and the screenshot shows the volley in flight; last, a game
# whose page is hidden and shown again pauses as on a loss of focus, and saves.
aim_input="60:down:0.5:0.59,62:up:0.5:0.59,150:touchstart:0.5:0.6,155:touchmove:0.45:0.5"
aim_input="$aim_input,160:touchmove:0.35:0.4,170:touchend:0.35:0.4"
hide_input="60:down:0.5:0.59,62:up:0.5:0.59,100:hide:0:0,104:show:0:0"
# Then the frames of a volley are timed; a desktop replay plays by address (and one from
# another site is refused); last, the service worker has kept the files and a reload
# with the server refusing every file plays from what it kept.
offline_url="$(page offline "--frames 60 --screenshot /tmp/offline.png")"
worker_url="$(page worker "--frames 30" "$offline_url" "&offline=1")"
usage_url="$(page usage "--no-such-option" "$worker_url")"
foreign_url="$(page foreign "--headless" "$usage_url" "&replay=$(urlencode "http://localhost:9/replay.txt")")"
replay_address="&replay=$(urlencode "/replays/$(basename "$replay")")"
verify_url="$(page verify "--headless --verify" "$foreign_url" "$replay_address")"
replay_url="$(page replay "--headless" "$verify_url" "$replay_address")"
frames_url="$(page frames "--frames 470 --seed $seed" "$replay_url" "&input=$aim_input&frames-from=200&frames-to=460")"
hide_url="$(page hide "--frames 120 --seed $seed --screenshot /tmp/hide.png" "$frames_url" "&input=$hide_input")"
aim_url="$(page aim "--frames 185 --seed $seed --screenshot /tmp/aim.png" "$hide_url" "&input=$aim_input")"
reload_url="$(page reload "--headless --autoplay 1 --seed $seed" "$aim_url")"
autoplay_url="$(page autoplay "--headless --autoplay $games --seed $seed" "$reload_url")"
second_url="$(page second "--frames 1")"
title_url="$(page title "--frames 120 --screenshot /tmp/title.png" "$autoplay_url" "&second=$(urlencode "$second_url")")"

# New headless Chromium keeps 143 pixels of the window for its bars and makes no page
# narrower than 500: this window gives a 500x873 page, whose canvas is 491x873.
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync
       --window-size=500,1016 --autoplay-policy=no-user-gesture-required)
[ "$(id -u)" != 0 ] || flags+=(--no-sandbox)
"$browser" "${flags[@]}" --user-data-dir="$work/profile" "$title_url" >"$work/browser.log" 2>&1 &
browser_pid=$!

for _ in $(seq $((limit * 10))); do
  [ -f "$work/reports/offline.json" ] && break
  kill -0 "$browser_pid" 2>/dev/null || break
  sleep 0.1
done
kill "$browser_pid" 2>/dev/null || true

game_lines() { report "$1" lines | grep '^{"game"' || true; }

for name in title second autoplay reload aim hide frames replay verify foreign usage worker offline; do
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
if report hide commitFrames | grep -x '10[0-7]' >/dev/null; then
  pass "hiding the page pauses the game, which saves (commits at frames $(report hide commitFrames | tr '\n' ' '))"
else
  fail "hiding the page did not pause the game (commits at frames $(report hide commitFrames | tr '\n' ' '))"
fi

# Nothing went wrong on the way in: no script error, nothing printed as an error, no file
# the page asked for missing on the server.
server_field() {
  python3 -c 'import json, sys
try: [print(v) for v in json.load(open(sys.argv[1])).get(sys.argv[2], [])]
except (OSError, ValueError): pass' "$work/reports/server.json" "$1"
}
load_errors="$(report title pageErrors; report title errorLines; server_field notFound | sed 's/^/not found: /')"
if [ -f "$work/reports/title.json" ] && [ -z "$load_errors" ]; then
  pass "the page loads without an error"
else
  fail "errors while the page loaded: $(printf '%s' "$load_errors" | head -5)"
fi

uncaught=""
for name in title aim hide frames replay offline; do
  errors="$(report "$name" pageErrors)"
  [ -z "$errors" ] || uncaught="$uncaught $name: $errors;"
done
if [ -z "$uncaught" ]; then pass "no page ends with an uncaught exception"
else fail "uncaught exceptions:$uncaught"; fi

# A volley's frames: the display's pace in the page's pictures, whole game steps of 1/60 s.
if [ "$(report frames status)" = 0 ]; then
  frames_line="$(python3 - "$work/reports/frames.json" <<'PY'
import json, sys
page = json.load(open(sys.argv[1]))
shown = page["shown"]
times = [t for t, _ in shown]
steps = [f for _, f in shown]
span = (times[-1] - times[0]) / 1000.0
gaps = sorted(b - a for a, b in zip(times, times[1:]))
most = max(b - a for a, b in zip(steps, steps[1:]))
work = sorted(page["loopMs"])  # the game's own share of each picture
print("web-frames shown_per_s={:.1f} steps_per_s={:.1f} p90_ms={:.1f} most_steps_per_picture={} "
      "loop_p50_ms={:.1f} loop_p90_ms={:.1f} canvas={}x{}".format(
          (len(times) - 1) / span, (steps[-1] - steps[0]) / span, gaps[int(0.9 * len(gaps))], most,
          work[len(work) // 2], work[int(0.9 * len(work))], *page["canvas"]))
PY
)"
  echo "$frames_line"
  read -r shown_per_s steps_per_s most <<<"$(sed -E 's/.*shown_per_s=([0-9.]+) steps_per_s=([0-9.]+).*most_steps_per_picture=([0-9]+).*/\1 \2 \3/' <<<"$frames_line")"
  # However slow the machine, a picture never carries more than 4 steps (past that the
  # game slows down rather than jump). On a page that keeps up with a 60 Hz display the
  # game runs 60 steps a second; a picture late because the machine was busy catches up
  # with a few steps at once, which is right, so the most in one picture is only printed
  # (the web-frames line is the measurement). A busy machine shows fewer pictures; then
  # the pace is only printed.
  if [ "$most" -gt 4 ]; then
    fail "a picture carried $most game steps (at most 4)"
  elif awk -v p="$shown_per_s" 'BEGIN { exit !(p < 57) }'; then
    say "note: the page showed only $shown_per_s pictures a second (a busy machine): 60 steps a second not checked"
  elif awk -v s="$steps_per_s" 'BEGIN { exit !(s >= 57 && s <= 63) }'; then
    pass "a volley runs at 60 game steps a second ($steps_per_s), at most $most in one picture"
  else
    fail "on a page that keeps up a volley ran $steps_per_s game steps a second, up to $most in a picture"
  fi
else
  fail "the frames page ended with status '$(report frames status)': $(report frames lines | tail -5)"
fi

# A replay by address: the desktop's replay plays to the desktop's line; another site's is refused.
if [ "$(report replay lines | grep '^{' || true)" = "$(cat "$work/desktop-replay.jsonl")" ] && [ -s "$work/desktop-replay.jsonl" ]; then
  pass "a desktop replay given by address plays to the desktop's line"
else
  fail "the replay by address did not end on the desktop's line: $(report replay lines | tail -3)"
fi
if [ "$(report verify status)" = 0 ] && [ "$(report verify lines | grep '^{' || true)" = "$(cat "$work/desktop-verify.jsonl")" ] &&
   [ -s "$work/desktop-verify.jsonl" ]; then
  pass "the page's referee verifies the desktop's replay as the desktop does"
else
  fail "the page's referee did not verify the desktop's replay (status '$(report verify status)'): $(report verify lines | tail -3)"
fi
if [ "$(report foreign status)" = page-error ] && report foreign lines | grep 'only from this site' >/dev/null; then
  pass "a replay address of another site is refused in words"
else
  fail "a replay address of another site was not refused (status '$(report foreign status)')"
fi

# Failures in words: options the game does not take show its usage on the page; a page
# opened from a file says to serve its folder.
usage_note="$(report usage note)"
if [ "$(report usage status)" = 2 ] && grep -q 'does not take these options' <<<"$usage_note" &&
   grep -q 'usage: volley' <<<"$usage_note"; then
  pass "options the game does not take show its usage text on the page"
else
  fail "unknown options: status '$(report usage status)', the page said '${usage_note:0:200}'"
fi
"$browser" "${flags[@]}" --user-data-dir="$work/file-profile" --dump-dom "file://$web/volley.html" >"$work/file.html" 2>/dev/null || true
if grep -q 'its page has to be served' "$work/file.html" && grep -q 'make serve-web' "$work/file.html"; then
  pass "opened from a file, the page says to serve its folder"
else
  fail "opened from a file, the page did not say to serve it: $(grep -o 'id="note"[^<]*' "$work/file.html" | head -c 200)"
fi

# Offline: the worker kept the files; with the server refusing them the page still plays.
if [ "$(report worker serviceWorker)" = True ] && [ "$(report offline status)" = 0 ]; then
  pass "with the network gone the page plays from its service worker ($(server_field refusedOffline | wc -l) requests refused)"
else
  fail "offline reload: worker '$(report worker serviceWorker)', page status '$(report offline status)': $(report offline lines | tail -3)"
fi

echo "test-web: $passes passed, $failures failed"
[ "$failures" = 0 ]
