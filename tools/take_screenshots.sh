#!/usr/bin/env bash
# Takes the screenshots that the AppStream metadata shows, with the game itself, in a
# private X server: the title page, a game in progress while aiming, and the volley on
# its way, and a new player's first game with its hand. The game in progress comes from
# the bot, which plays a seeded game headless and quits part way through; the window then
# resumes it.
#
# usage: tools/take_screenshots.sh [VOLLEY] [OUT-DIR]
#        (defaults: build/volley, packaging/screenshots)
# It needs xdotool and Xvfb (the Makefile's packages). The pictures depend on timing
# (real frames in a window), so they are committed as taken and not compared by
# make_all.py --verify.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
volley=$(realpath "${1:-$root/build/volley}")
out=${2:-$root/packaging/screenshots}

if [ -z "${DISPLAY:-}" ] || [ -z "${VOLLEY_SCREENSHOT_X:-}" ]; then
  exec env VOLLEY_SCREENSHOT_X=1 "$root/scripts/with-xvfb.sh" "$0" "$volley" "$out"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/volley-shots.XXXXXX")
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$out"

"$volley" --headless --autoplay 1 --seed 9 --frames 4200 --data-dir "$work/data" >/dev/null

SDL_AUDIODRIVER=dummy "$volley" --seed 9 --data-dir "$work/data" --screenshot "$work/frame.png" \
  >"$work/volley.log" 2>&1 &
pid=$!
window=$(xdotool search --sync --name '^Volley$' | head -n 1)
xdotool windowfocus --sync "$window" 2>/dev/null || true

# F12 makes the game write the current frame; wait until the file is there and whole.
shot() {
  rm -f "$work/frame.png"
  xdotool key F12
  for _ in $(seq 50); do
    [ -s "$work/frame.png" ] && python3 -c 'import sys; d=open(sys.argv[1],"rb").read(); sys.exit(0 if d.endswith(b"IEND\xaeB`\x82") else 1)' "$work/frame.png" && break
    sleep 0.1
  done
  [ -s "$work/frame.png" ] || { cat "$work/volley.log" >&2; echo "no frame for $1" >&2; exit 1; }
  mv "$work/frame.png" "$out/$1.png"
  echo "$out/$1.png"
}
at() { xdotool mousemove --window "$window" "$1" "$2"; }

sleep 2
shot title
at 270 567; xdotool click 1          # PLAY resumes the game in progress
sleep 2.5
at 200 700; xdotool mousedown 1      # press on the play area and drag to aim at a brick
for y in 640 580 520 460 400; do at $((200 + (700 - y) / 5)) "$y"; sleep 0.05; done
sleep 0.3
at 268 352
sleep 1
shot play
xdotool mouseup 1                    # release: the volley leaves
sleep 0.9
shot volley
kill "$pid"; wait "$pid" 2>/dev/null || true

# A new player: an empty data folder, PLAY, and the first game teaches the aim.
SDL_AUDIODRIVER=dummy "$volley" --seed 9 --data-dir "$work/new" --screenshot "$work/frame.png" \
  >"$work/volley.log" 2>&1 &
pid=$!
window=$(xdotool search --sync --name '^Volley$' | head -n 1)
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 2
at 270 567; xdotool click 1
sleep 2.2
shot first_game
