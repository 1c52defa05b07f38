#!/usr/bin/env bash
# Usage: window_smoke.sh KESTROVA CLOSE_WINDOW
# The window under Xvfb: a visible window titled "Kestrova" of 1280 x 820 with its icon; closing
# it, SIGTERM (as at logout) and SIGINT each end the program with status 0, after it
# has written the exit backup into the data folder.
set -u
program=$(realpath "$1")
close_window=$(realpath "$2")

if [ -z "${KESTROVA_SMOKE_DISPLAY:-}" ]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  export HOME=$tmp XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache
  export GSETTINGS_BACKEND=memory KESTROVA_SMOKE_DISPLAY=1 NO_AT_BRIDGE=1
  bash "$(dirname "$0")/with_xvfb.sh" 1600x1000x24 bash "$0" "$program" "$close_window"
  exit $?
fi

fail() { echo "FAIL: $*"; echo "stderr:"; cat "$HOME/err"; kill "$pid" 2>/dev/null; exit 1; }

# Polls `$@` every 0.1 s for at most 300 s, time enough for a machine loaded several times over.
wait_for() {
  local deadline=$((SECONDS + 300))
  while [ "$SECONDS" -lt "$deadline" ]; do "$@" && return 0; sleep 0.1; done
  return 1
}

# One run ended by `how`: close, TERM or INT.
run_case() {
  local how=$1
  rm -rf "$XDG_DATA_HOME/Kestrova"
  "$program" >"$HOME/out" 2>"$HOME/err" &
  pid=$!

  window=
  wait_for find_window || fail "$how: no visible window titled Kestrova"

  width= height=
  wait_for has_size || fail "$how: window is ${width}x${height}, expected 1280x820"
  wait_for has_icon || fail "$how: the window never got its icon"
  # The page opens the database; without one there is nothing to back up.
  wait_for test -f "$XDG_DATA_HOME/Kestrova/data.db" || fail "$how: the page never opened the database"

  case $how in
    close) "$close_window" "$window" || fail "could not ask the window to close" ;;
    *) kill -"$how" "$pid" ;;
  esac
  wait_for ended || fail "$how: the program did not end"
  wait "$pid"
  status=$?
  [ "$status" -eq 0 ] || fail "$how: exit status $status"

  backups=("$XDG_DATA_HOME"/Kestrova/backups/backup-*.zip)
  [ -f "${backups[0]}" ] || fail "$how: no exit backup in $XDG_DATA_HOME/Kestrova/backups"
  echo "ok ($how): window ${width}x${height}, exit backup $(basename "${backups[0]}")"
}

find_window() { window=$(xdotool search --onlyvisible --name '^Kestrova$' 2>/dev/null | head -1); [ -n "$window" ]; }
# The window's size as the X server has it now.
has_size() {
  local info
  info=$(xwininfo -id "$window") || return 1
  width=$(awk '/Width:/ {print $2}' <<<"$info")
  height=$(awk '/Height:/ {print $2}' <<<"$info")
  [ "$width" = 1280 ] && [ "$height" = 820 ]
}
ended() { ! kill -0 "$pid" 2>/dev/null; }
# The logo scaled to 32 x 32, as xprop draws it.
has_icon() { xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (32 x 32)'; }

for how in close TERM INT; do run_case "$how"; done
