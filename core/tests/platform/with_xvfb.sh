#!/usr/bin/env bash
# Usage: with_xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARG ...]
# Runs COMMAND under an Xvfb server of its own, with DISPLAY set. The server picks a free
# display itself and says which once it listens (-displayfd), so that window tests run side
# by side never race for one display, as a search for a free number beforehand can.
set -u
screen=$1
shift
tmp=$(mktemp -d)
xvfb=
stop() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap stop EXIT
mkfifo "$tmp/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/err" &
xvfb=$!
# Ends with the server's line, or at its exit without one.
if ! read -r number <"$tmp/display" || [ -z "$number" ]; then
  echo "Xvfb did not start:"
  cat "$tmp/err"
  exit 1
fi
DISPLAY=":$number" "$@"
