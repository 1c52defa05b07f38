#!/usr/bin/env bash
# Usage: report_pdf_window.sh KESTROVA KESTROVA_BRIDGE WINDOW_PIXEL
# One PDF report built in the window under Xvfb: a session seeded through the bridge, the
# reports view opened with Ctrl+4, the PDF button clicked once it shows enabled and the path
# typed into the save dialog. Each step waits for what the window shows (read with
# WINDOW_PIXEL and xdotool), not for a fixed time, so that a loaded machine only makes it
# slower. The file must be a PDF that pdftotext reads, with Roboto embedded (the fonts came
# through the program's own scheme) and the chart images in it (no canvas was tainted).
# The window runs with the system's Roboto hidden, so the charts have Roboto only when the
# page loaded the program's own files as a web font: the result chart's title must be as
# wide as Roboto draws it, not as the fallback font does.
set -u
program=$(realpath "$1")
bridge=$(realpath "$2")
window_pixel=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${KESTROVA_REPORT_DISPLAY:-}" ]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  export KESTROVA_REPORT_ROOT=$tmp GSETTINGS_BACKEND=memory KESTROVA_REPORT_DISPLAY=1 NO_AT_BRIDGE=1
  bash "$(dirname "$0")/with_xvfb.sh" 1600x1000x24 bash "$0" "$program" "$bridge" "$window_pixel"
  exit $?
fi

root=$KESTROVA_REPORT_ROOT
fail() { echo "FAIL: $*"; [ -f "$root/err" ] && { echo "stderr:"; cat "$root/err"; }; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }

# Polls `$@` every 0.2 s for at most `timeout` seconds.
wait_for() {
  local deadline=$((SECONDS + ${timeout:-300}))
  while [ "$SECONDS" -lt "$deadline" ]; do "$@" && return 0; sleep 0.2; done
  return 1
}

seed=$(KESTROVA_BRIDGE=$bridge node "$here/report_pdf_window_seed.mjs" "$root") || fail "seeding through the bridge"
read -r home x y fill_x fill_y drawn_r drawn_g drawn_b hover_r hover_g hover_b roboto_width fallback_width <<<"$seed"
[ -n "${fallback_width:-}" ] || fail "the seed script printed no button position or title widths: $seed"
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache

cat >"$root/fonts.conf" <<'END'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include>/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><pattern><patelt name="family"><string>Roboto</string></patelt></pattern></rejectfont></selectfont>
</fontconfig>
END
export FONTCONFIG_FILE=$root/fonts.conf
fc-list | grep -q "Roboto-Regular" && fail "the system's Roboto is still visible"

"$program" >"$root/out" 2>"$root/err" &
pid=$!
find_window() { window=$(xdotool search --onlyvisible --name '^Kestrova$' 2>/dev/null | head -1); [ -n "$window" ]; }
timeout=300 wait_for find_window || fail "no visible window titled Kestrova"
eval "$(xdotool getwindowgeometry --shell "$window")"

# Whether two colours "R G B" are within a few steps of each other in each channel.
near() {
  local a b i
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  for i in 0 1 2; do
    [ "${a[i]}" -ge $((b[i] - 6)) ] && [ "${a[i]}" -le $((b[i] + 6)) ] || return 1
  done
}
# The PDF button is drawn where the seed found it and enabled: its fill is opaque, under the
# pointer or not (a busy one is drawn faded).
button_enabled() {
  local colour
  colour=$("$window_pixel" "$window" "$fill_x" "$fill_y" 2>/dev/null) || return 1
  near "$colour" "$drawn_r $drawn_g $drawn_b" || near "$colour" "$hover_r $hover_g $hover_b"
}
dialog=
find_dialog() { dialog=$(xdotool search --onlyvisible --name '^Lưu báo cáo$' 2>/dev/null | head -1); [ -n "$dialog" ]; }
dialog_gone() { ! xdotool search --onlyvisible --name '^Lưu báo cáo$' >/dev/null 2>&1; }

# Ctrl+4 until the reports view shows its button: a press before the page listens is lost.
deadline=$((SECONDS + 600))
until button_enabled; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the reports view never showed its PDF button enabled"
  timeout 120 xdotool windowfocus --sync "$window"
  xdotool key ctrl+4
  timeout=15 wait_for button_enabled && break
done

# The click until the dialog opens. A click the page took makes the button busy until the dialog
# is answered (the charts are drawn first, which takes long on a loaded machine); a click it did
# not take leaves the button enabled, and is made again.
deadline=$((SECONDS + 600))
clicked_at=
until find_dialog; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the save dialog never opened"
  if { [ -z "$clicked_at" ] || [ $((SECONDS - clicked_at)) -ge 20 ]; } && button_enabled; then
    xdotool mousemove $((X + x)) $((Y + y)) click 1
    clicked_at=$SECONDS
  fi
  sleep 0.2
done
target=$root/window-report.pdf
timeout 120 xdotool windowfocus --sync "$dialog" || fail "the save dialog never took the keyboard"
xdotool key ctrl+a
xdotool type --delay 20 "$target"
xdotool key Return
timeout=300 wait_for dialog_gone || fail "the save dialog stayed open after the path was typed"

whole() { [ -s "$target" ] && [ "$(tail -c 6 "$target" | tr -d '\n\r')" = "%%EOF" ]; }
timeout=300 wait_for whole || fail "no complete PDF at $target"
kill "$pid"
wait "$pid"

[ "$(head -c 5 "$target")" = "%PDF-" ] || fail "not a PDF"
text=$(pdftotext -enc UTF-8 "$target" -) || fail "pdftotext cannot read the report"
grep -q "Phiên cửa sổ" <<<"$text" || fail "the session's name is not in the report"
pdffonts "$target" | grep -q "Roboto" || fail "Roboto is not embedded: $(pdffonts "$target")"
images=$(($(pdfimages -list "$target" | wc -l) - 2))
[ "$images" -ge 4 ] || fail "only $images chart images in the report"

# The inked width of the title of the first chart 960 pixels wide (the result pie), 32 pixels
# into its block at the capture's scale.
pdfimages "$target" "$root/chart" || fail "pdfimages cannot extract the chart images"
title_width=$(node - "$root"/chart-*.ppm <<'END'
const { readFileSync } = require('node:fs');
const measure = (data) => {
  const start = data.indexOf('255\n') + 4;
  let left = Infinity;
  let right = -1;
  for (let y = 32; y < 62; y += 1) {
    for (let x = 0; x < 960; x += 1) {
      const at = start + (y * 960 + x) * 3;
      if (data[at] + data[at + 1] + data[at + 2] < 3 * 110) {
        left = Math.min(left, x);
        right = Math.max(right, x);
      }
    }
  }
  return right < 0 ? 0 : right - left + 1;
};
const pie = process.argv
  .slice(2)
  .map((file) => readFileSync(file))
  .find((data) => /^P6\s+960\s+\d+\s+255\n/.test(data.toString('latin1', 0, 32)));
console.log(pie ? measure(pie) : 0);
END
) || fail "measuring the chart title"
distance() { local d=$(($1 - $2)); echo "${d#-}"; }
[ "$(distance "$title_width" "$roboto_width")" -lt "$(distance "$title_width" "$fallback_width")" ] ||
  fail "the chart title is $title_width px wide: Roboto draws it $roboto_width px, the fallback $fallback_width px"
echo "ok: window report $(stat -c %s "$target") bytes, Roboto embedded, $images chart images," \
  "chart title $title_width px (Roboto $roboto_width px, fallback $fallback_width px)"
