#!/usr/bin/env bash
# Without a display the program ends at once: status 101, one line on stderr,
# and nothing created in the data folder.
set -u
program=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache

env -u DISPLAY -u WAYLAND_DISPLAY timeout 300 "$program" >"$tmp/out" 2>"$tmp/err"
status=$?

fail() { echo "FAIL: $*"; echo "stderr:"; cat "$tmp/err"; exit 1; }
[ "$status" -eq 101 ] || fail "exit status $status, expected 101"
[ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "expected exactly one line on stderr"
grep -q '^error while running Kestrova: ' "$tmp/err" || fail "unexpected message"
[ ! -e "$tmp/data/Kestrova" ] || fail "start-up created the data folder"
echo "ok: $(cat "$tmp/err")"
