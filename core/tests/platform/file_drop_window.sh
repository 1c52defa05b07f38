#!/usr/bin/env bash
# Usage: file_drop_window.sh FILE_DROP_WINDOW
# The window's native drop under Xvfb: xdotool drags two files (with blanks, Vietnamese
# letters, quotes and a backslash in their names) from a GTK drag source over the web view, out again,
# back in, and drops them. The page must see the drag enter and leave through WebKit and
# then receive the shell's file drop event with both full paths and a point in the view.
# Each step of the drag waits for the page to have seen the one before it, not for a fixed time.
set -u
program=$(realpath "$1")

if [ -z "${KESTROVA_DROP_DISPLAY:-}" ]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  export HOME=$tmp XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache
  export GSETTINGS_BACKEND=memory KESTROVA_DROP_DISPLAY=1 NO_AT_BRIDGE=1
  bash "$(dirname "$0")/with_xvfb.sh" 1000x600x24 bash "$0" "$program"
  exit $?
fi

fail() { echo "FAIL: $*"; echo "output:"; cat "$HOME/out"; echo "stderr:"; cat "$HOME/err"; kill "$pid" 2>/dev/null; exit 1; }

# Polls `$@` every 0.1 s for at most `timeout` seconds.
wait_for() {
  local deadline=$((SECONDS + ${timeout:-300}))
  while [ "$SECONDS" -lt "$deadline" ]; do "$@" && return 0; sleep 0.1; done
  return 1
}

first="$HOME/Biên bản kiểm tra.pdf"
second="$HOME/it's \"quoted\" \\ photo.png"
echo pdf >"$first"
echo png >"$second"

"$program" "$first" "$second" >"$HOME/out" 2>"$HOME/err" &
pid=$!
shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
wait_for shown drop-target || fail "no drop target window"
wait_for shown drag-source || fail "no drag source window"
# The page notes its first title once loaded.
wait_for grep -q '^\[\]$' "$HOME/out" || fail "the page never loaded"

move() { xdotool mousemove "$1" "$2"; sleep 0.05; }
glide() { # from x1 y1 to x2 y2 in ten steps
  for i in $(seq 1 10); do move $(($1 + ($3 - $1) * i / 10)) $(($2 + ($4 - $2) * i / 10)); done
}
# The page's drag events so far begin with the comma-separated `$1`.
saw() { [[ "$(tail -1 "$HOME/out" | grep -o '"drag[a-z]*"' | tr -d '"' | paste -sd, -)" == "$1"* ]]; }
# The page's last note is the drag over it within 2 px of the drop point 250, 220.
over_drop_point() {
  [[ "$(tail -1 "$HOME/out")" =~ \{\"over\":\[([0-9]+),([0-9]+)\]\}\]$ ]] || return 1
  local dx=$((BASH_REMATCH[1] - 250)) dy=$((BASH_REMATCH[2] - 220))
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}

move 800 100
xdotool mousedown 1
glide 800 100 300 200
wait_for saw dragenter || fail "the page never saw the drag enter"
glide 300 200 800 150
wait_for saw dragenter,dragleave || fail "the page never saw the drag leave"
glide 800 150 250 220
wait_for saw dragenter,dragleave,dragenter || fail "the page never saw the drag come back"
# The drop lands where the page last saw the drag; a move the drag source held back while it
# waited for the page's answer to the one before is made again.
deadline=$((SECONDS + 300))
until timeout=5 wait_for over_drop_point; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the page never saw the drag at the drop point"
  move 244 214
  move 250 220
done
xdotool mouseup 1

ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_for ended || fail "the program did not end"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "no file drop reached the page (status $status)"

notes=$(tail -1 "$HOME/out")
node - "$notes" "$first" "$second" <<'EOF' || fail "unexpected notes: $notes"
const [notes, first, second] = [JSON.parse(process.argv[2]), process.argv[3], process.argv[4]];
const drop = notes.find((n) => typeof n === 'object' && 'paths' in n);
const events = notes.filter((n) => typeof n === 'string');
const ok =
  events.slice(0, 3).join() === 'dragenter,dragleave,dragenter' &&
  JSON.stringify(drop.paths) === JSON.stringify([first, second]) &&
  Math.abs(drop.x - 250) <= 2 && Math.abs(drop.y - 220) <= 2;
if (!ok) process.exit(1);
EOF
echo "ok: $notes"
