#!/usr/bin/env bash
# Runs a command against a private virtual X server (portrait 1080x1920), so that
# window tests work on machines without a display and never open windows on a
# developer's desktop. The server is stopped when the command ends, however it ends.
#
# usage: with-xvfb.sh COMMAND [ARG...]     exit status: the command's
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARG...]" >&2
  exit 2
fi
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "with-xvfb: Xvfb not found (Debian package xvfb)" >&2
  exit 1
fi

xvfb_pid=""
log="$(mktemp "${TMPDIR:-/tmp}/with-xvfb.XXXXXX")"
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}
trap 'stop_xvfb; rm -f "$log"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Up when the display's lock names our server (not one that another run started
# on the same number a moment earlier), its socket exists and, where xdpyinfo is
# installed, it answers.
server_up() {
  [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$1-lock")" = "$xvfb_pid" ] || return 1
  [ -S "/tmp/.X11-unix/X$1" ] || return 1
  if command -v xdpyinfo >/dev/null 2>&1; then
    xdpyinfo -display ":$1" >/dev/null 2>&1 || return 1
  fi
}

# -noreset: an X server resets itself when its last client leaves, and refuses the clients
# that knock meanwhile; window tests open and close a connection each, one after another.
# Start Xvfb on display :N; fails when it dies (the display was taken meanwhile)
# or is not up within about 10 seconds.
start_on() {
  Xvfb ":$1" -screen 0 1080x1920x24 -nolisten tcp -noreset >"$log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    kill -0 "$xvfb_pid" 2>/dev/null || { wait "$xvfb_pid" 2>/dev/null || true; xvfb_pid=""; return 1; }
    server_up "$1" && return 0
    sleep 0.1
  done
  stop_xvfb
  return 1
}

# Other builds on the same machine may be picking numbers at the same time: skip
# displays that look taken, and move on when Xvfb still finds one taken.
display=""
for n in $(seq 99 199); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  if start_on "$n"; then display=$n; break; fi
done
if [ -z "$display" ]; then
  echo "with-xvfb: could not start Xvfb; its last output:" >&2
  cat "$log" >&2
  exit 1
fi

export DISPLAY=":$display"
status=0
"$@" || status=$?
exit "$status"
