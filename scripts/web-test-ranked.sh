#!/usr/bin/env bash
# Plays ranked games in the browser build against a real volley-server on this machine:
# the server (built for the host) listens on a free port of 127.0.0.1 and allows the test
# page's origin; headless Chromium opens the page, which signs in, plays a bot game, sends
# its replay through the page's fetch, and the game's line carries the server's verdict;
# the server's board holds the game. Then a game finishes while the server has stopped
# answering, the page is reloaded with that game queued in the browser's storage, and once
# the server answers again the reloaded page sends it: verified, and taken by the server
# exactly once. Last, WATCH on the Ranking's WORLD tab plays the downloaded replay in the page.
# Before all that, an answer longer than the desktop's cap is cut off in the page too.
#
# usage: web-test-ranked.sh WEB_BUILD_DIR VOLLEY_SERVER        exit status 0 when all hold
# (WEB_TEST_KEEP_WORK=1 keeps the work folder: the pages' reports and the server's log)
set -euo pipefail

web="$(realpath "$1")"
server_bin="$(realpath "$2")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/volley-web-ranked.XXXXXX")"
limit=${WEB_TEST_TIMEOUT:-240}   # seconds for each wait on the browser, a stop for a hung page

web_pid=""
api_pid=""
browser_pid=""
api_stopped=0
cleanup() {
  [ "$api_stopped" = 0 ] || [ -z "$api_pid" ] || kill -CONT "$api_pid" 2>/dev/null || true
  [ -z "$browser_pid" ] || kill "$browser_pid" 2>/dev/null || true
  [ -z "$api_pid" ] || kill "$api_pid" 2>/dev/null || true
  [ -z "$web_pid" ] || kill "$web_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  [ -n "${WEB_TEST_KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

say() { printf 'test-web ranked: %s\n' "$*"; }
failures=0
passes=0
fail() { say "FAILED: $*"; failures=$((failures + 1)); }
pass() { say "ok: $*"; passes=$((passes + 1)); }

browser="$(command -v chromium || true)"
[ -n "$browser" ] || { say "chromium not found (Debian package chromium)"; exit 1; }
[ -x "$server_bin" ] || { say "no volley-server at $server_bin (make server builds it)"; exit 1; }

# The page's own server first: its origin is the one the ranking server must allow.
# It also serves a board of 1.5 MB under /v1/boards/: an answer past the 1 MiB cap.
mkdir -p "$work/reports" "$work/big"
head -c 1500000 /dev/zero | tr '\0' ' ' >"$work/big/ranking"
python3 "$here/scripts/web-serve.py" "$web" --port 0 --reports "$work/reports" --port-file "$work/port" \
  --also "/v1/boards/=$work/big" &
web_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { say "the page's server did not start"; exit 1; }
origin="http://127.0.0.1:$(cat "$work/port")"

"$server_bin" --host 127.0.0.1 --port 0 --db "$work/board" --workers 2 --cors-origin "$origin" \
  >"$work/api.out" 2>"$work/api.log" &
api_pid=$!
for _ in $(seq 100); do grep -q 'listening on' "$work/api.out" 2>/dev/null && break; sleep 0.1; done
api="$(grep -o 'http://127.0.0.1:[0-9]*' "$work/api.out" | head -1 || true)"
[ -n "$api" ] || { say "volley-server did not start: $(tail -c 500 "$work/api.log")"; exit 1; }

page_base="$origin/volley.html"
# shellcheck source=scripts/web-test-pages.sh
. "$here/scripts/web-test-pages.sh"
wait_for() {  # wait_for FILE: false when the browser is gone or the time is up first
  for _ in $(seq $((limit * 20))); do
    [ -f "$1" ] && return 0
    kill -0 "$browser_pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}
issued() { grep -c ' POST /v1/games 2' "$work/api.log" || true; }
get() {  # get PATH: the server's answer, or nothing
  python3 -c 'import sys, urllib.request
try: print(urllib.request.urlopen(sys.argv[1], timeout=10).read().decode())
except OSError as e: print(e, file=sys.stderr)' "$api$1"
}

# One browser session: a ranked game; then a game whose verdict cannot come (the server
# stops once it has issued the page's games), the page reloaded as soon as that game is
# queued and stored; the reloaded page finds it and sends it once the server is back.
bot="--headless --autoplay 1 --server $api"
outbox=/home/web_user/.local/share/volley/ranking/outbox   # the page's save folder's queue
# Last, a player opens the Ranking's WORLD tab and presses WATCH on the first row: the
# verified replay is downloaded and plays in the page (headless here: it reports its line).
watch_input="40:down:0.5:0.726,42:up:0.5:0.726,100:down:0.586:0.153,102:up:0.586:0.153"
watch_input="$watch_input,260:down:0.844:0.228,262:up:0.844:0.228"
watch_url="$(page watch "--frames 2400 --server $api --screenshot /tmp/watch.png" "" \
  "&input=$watch_input&watch-args=$(urlencode --headless)")"
drained_url="$(page drained "$bot" "$watch_url")"
queued_url="$(page queued "$bot" "$drained_url" "&leave-when=$(urlencode "$outbox")")"
ranked_url="$(page ranked "$bot" "$queued_url")"
# First, the WORLD tab of a "server" (the page's own) whose board is longer than the cap.
big_url="$(page big "--frames 240 --server $origin" "$ranked_url" "&input=${watch_input%%,260:*}")"

flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --window-size=500,1016)
[ "$(id -u)" != 0 ] || flags+=(--no-sandbox)
"$browser" "${flags[@]}" --user-data-dir="$work/profile" "$big_url" >"$work/browser.log" 2>&1 &
browser_pid=$!

wait_for "$work/reports/ranked.json" || say "the ranked page did not report; the browser's log ends: $(tail -c 800 "$work/browser.log")"
board="$(get '/v1/boards/ranking?span=all' || true)"  # before the next games change it
# The reloaded page asks for its two games (the all-time board and today's); once both are
# issued the server stops answering: it takes connections and says nothing.
before="$(issued)"
for _ in $(seq $((limit * 100))); do
  [ "$(issued)" -ge $((before + 2)) ] && break
  kill -0 "$browser_pid" 2>/dev/null || break
  sleep 0.01
done
kill -STOP "$api_pid"
api_stopped=1
wait_for "$work/reports/queued.json" || say "the queued page did not report: $(tail -c 800 "$work/browser.log")"
sleep 3  # the reloaded page meets the stopped server first
kill -CONT "$api_pid"
api_stopped=0
wait_for "$work/reports/drained.json" || say "the reloaded page did not report: $(tail -c 800 "$work/browser.log")"
# WATCH ends the ranking page (its report comes first); the replay's page reports next.
ranking_left=0
for _ in $(seq $((limit * 20))); do
  [ -f "$work/reports/watch-watch.json" ] && break
  if [ -f "$work/reports/watch.json" ]; then ranking_left=$((ranking_left + 1)); [ "$ranking_left" -lt 300 ] || break; fi
  kill -0 "$browser_pid" 2>/dev/null || break
  sleep 0.05
done
kill "$browser_pid" 2>/dev/null || true

# An answer longer than the cap is cut off, as on the desktop: no board, the reason logged.
if report big lines | grep -q "the server's answer is longer than 1048576 bytes"; then
  pass "a board answer longer than 1 MiB is cut off in the page"
else
  fail "a board answer of 1.5 MB was not cut off (status '$(report big status)'): $(report big lines | tail -3)"
fi

# A ranked game: signed in, played on the server's seed, verified and ranked on the board.
ranked_line="$(report ranked lines | grep '^{"game"' || true)"
if [ "$(report ranked status)" = 0 ] &&
   python3 - "$ranked_line" "$board" <<'PY'
import json, sys
line, board = json.loads(sys.argv[1]), json.loads(sys.argv[2])
ranked = line["ranked"]
rows = board["rows"]
assert ranked["board"] == "ranking" and ranked["rank"] == 1, ranked
assert len(rows) == 1 and rows[0]["score"] == line["score"] and rows[0]["rank"] == 1, rows
PY
then
  pass "the page signs in, plays a ranked game and the server verifies and ranks it (${ranked_line:0:160})"
else
  fail "no ranked game from the page (status '$(report ranked status)'): ${ranked_line:0:300} board: ${board:0:300}"
  report ranked lines | tail -5
fi

# The game queued while the server said nothing: kept in the browser's storage across the
# reload, sent by the reloaded page once the server answers, verified, taken once.
queued_id="$(report queued left | sed -n 's/\.txt$//p' | head -1)"
if [ "$(report queued status)" = left ] && [ -n "$queued_id" ]; then
  pass "a game finished while the server is stopped is queued and stored before the page reloads ($queued_id)"
else
  fail "the queued page left no queued game (status '$(report queued status)'): $(report queued lines | tail -3)"
fi
drained_verdict="$(report drained lines | grep -F "{\"game_id\":\"$queued_id\"" || true)"
game="$(get "/v1/games/$queued_id" || true)"
taken="$(grep -c " POST /v1/games/$queued_id/replay 202 " "$work/api.log" || true)"
if [ -n "$queued_id" ] && [ "$(report drained status)" = 0 ] && grep -q '"ranked"' <<<"$drained_verdict" &&
   grep -q '"status":"verified"' <<<"$game" && [ "$taken" = 1 ]; then
  pass "the reloaded page sends the queued game once the server is back: verified, taken once ($drained_verdict)"
else
  fail "the queued game after the reload: status '$(report drained status)', verdict '${drained_verdict}', server '${game:0:200}', taken $taken times"
  report drained lines | tail -5
fi

# WATCH on the world board: the first row's verified replay, downloaded, played in the page
# to the score the board shows.
first_score="$(python3 -c 'import json, sys; print(json.loads(sys.argv[1])["rows"][0]["score"])' "$(get '/v1/boards/ranking?span=all' || echo '{}')" 2>/dev/null || true)"
watched="$(report watch-watch lines | grep '^{' | tail -1 || true)"
if [ "$(report watch-watch status)" = 0 ] && [ -n "$first_score" ] &&
   python3 -c 'import json, sys; sys.exit(json.loads(sys.argv[1]).get("score") != int(sys.argv[2]))' "$watched" "$first_score" 2>/dev/null; then
  pass "WATCH on the world board plays the downloaded verified replay in the page (${watched:0:160})"
else
  fail "WATCH on the world board: status '$(report watch-watch status)', line '${watched:0:200}', the board's first score '$first_score' (the ranking page: status '$(report watch status)' $(report watch lines | tail -3))"
fi

errors="$(report ranked pageErrors; report queued pageErrors; report drained pageErrors; report watch-watch pageErrors)"
if [ -z "$errors" ]; then pass "no page ends with an uncaught exception"
else fail "uncaught exceptions: $(head -3 <<<"$errors")"; fi

echo "test-web ranked: $passes passed, $failures failed"
[ "$failures" = 0 ]
