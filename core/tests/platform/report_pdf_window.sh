#!/usr/bin/env bash
# Usage: report_pdf_window.sh KESTROVA KESTROVA_BRIDGE
# One PDF report built in the window under Xvfb: a session seeded through the bridge, the
# reports view opened with Ctrl+4, the PDF button clicked and the path typed into the save
# dialog. The file must be a PDF that pdftotext reads, with Roboto embedded (the fonts came
# through the program's own scheme) and the chart images in it (no canvas was tainted).
set -u
program=$(realpath "$1")
bridge=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${KESTROVA_REPORT_DISPLAY:-}" ]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  export KESTROVA_REPORT_ROOT=$tmp GSETTINGS_BACKEND=memory KESTROVA_REPORT_DISPLAY=1 NO_AT_BRIDGE=1
  xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$program" "$bridge"
  exit $?
fi

root=$KESTROVA_REPORT_ROOT
fail() { echo "FAIL: $*"; [ -f "$root/err" ] && { echo "stderr:"; cat "$root/err"; }; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }

# Polls `$@` every 0.2 s for at most `timeout` seconds.
wait_for() {
  local deadline=$((SECONDS + ${timeout:-30}))
  while [ "$SECONDS" -lt "$deadline" ]; do "$@" && return 0; sleep 0.2; done
  return 1
}

read -r home x y < <(KESTROVA_BRIDGE=$bridge node "$here/report_pdf_window_seed.mjs" "$root") || fail "seeding through the bridge"
[ -n "${y:-}" ] || fail "the seed script printed no button position"
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache

"$program" >"$root/out" 2>"$root/err" &
pid=$!
find_window() { window=$(xdotool search --onlyvisible --name '^Kestrova$' 2>/dev/null | head -1); [ -n "$window" ]; }
wait_for find_window || fail "no visible window titled Kestrova"
# Ctrl+4 is pressed twice in case the shell had not started listening the first time; the
# form and its data then need a moment (the build itself waits for the charts).
for pause in 3 5; do
  sleep "$pause"
  xdotool windowfocus --sync "$window"
  xdotool key ctrl+4
done
sleep 6
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + x)) $((Y + y)) click 1

dialog=
find_dialog() { dialog=$(xdotool search --onlyvisible --name '^Lưu báo cáo$' 2>/dev/null | head -1); [ -n "$dialog" ]; }
timeout=60 wait_for find_dialog || fail "the save dialog never opened"
target=$root/window-report.pdf
xdotool windowfocus --sync "$dialog"
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 20 "$target"
xdotool key Return

whole() { [ -s "$target" ] && [ "$(tail -c 6 "$target" | tr -d '\n\r')" = "%%EOF" ]; }
timeout=60 wait_for whole || fail "no complete PDF at $target"
kill "$pid"
wait "$pid"

[ "$(head -c 5 "$target")" = "%PDF-" ] || fail "not a PDF"
text=$(pdftotext -enc UTF-8 "$target" -) || fail "pdftotext cannot read the report"
grep -q "Phiên cửa sổ" <<<"$text" || fail "the session's name is not in the report"
pdffonts "$target" | grep -q "Roboto" || fail "Roboto is not embedded: $(pdffonts "$target")"
images=$(($(pdfimages -list "$target" | wc -l) - 2))
[ "$images" -ge 4 ] || fail "only $images chart images in the report"
echo "ok: window report $(stat -c %s "$target") bytes, Roboto embedded, $images chart images"
