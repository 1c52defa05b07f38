#!/usr/bin/env bash
# Usage: bench-paint.sh BUILD_DIR
# Times the window from program start to the home view's greeting drawn, under Xvfb:
# the first start on a new data folder, then five starts on the same folder (median).
# Each later start is followed by one of a bare WebKitGTK window showing one line of text,
# the baseline: on a shared machine the ratio of the two medians says more than either.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
probe=$build/first_paint
bare=$build/bare_window
program=$build/kestrova

if [ -z "${KESTROVA_PAINT_DISPLAY:-}" ]; then
  # shellcheck disable=SC2046  # pkg-config prints separate words
  cc -O2 -Wall -Wextra -o "$probe" core/bench/first_paint.c $(pkg-config --cflags --libs x11 xdamage)
  # shellcheck disable=SC2046
  cc -O2 -Wall -Wextra -o "$bare" core/bench/bare_window.c $(pkg-config --cflags --libs gtk+-3.0 webkit2gtk-4.1)
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  export HOME=$tmp XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache
  export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 KESTROVA_PAINT_DISPLAY=1
  bash core/tests/platform/with_xvfb.sh 1600x1000x24 bash scripts/bench-paint.sh "$build"
  exit $?
fi

median() { printf '%s\n' "$@" | sort -n | sed -n 3p; }
load_before=$(cut -d' ' -f1 /proc/loadavg)
first=$("$probe" "$program")
runs=()
bare_runs=()
for _ in 1 2 3 4 5; do
  runs+=("$("$probe" "$program")")
  bare_runs+=("$("$probe" "$bare")")
done
load_after=$(cut -d' ' -f1 /proc/loadavg)
program_median=$(median "${runs[@]}")
bare_median=$(median "${bare_runs[@]}")
echo "window start to home greeting drawn: first start ${first} ms, median of five later starts ${program_median} ms (${runs[*]})"
echo "bare WebKitGTK window to its text drawn: median ${bare_median} ms (${bare_runs[*]}); ratio $(awk -v a="$program_median" -v b="$bare_median" 'BEGIN { printf "%.2f", a / b }')"
echo "load average (1 min) ${load_before} before, ${load_after} after"
