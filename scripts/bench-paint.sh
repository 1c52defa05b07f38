#!/usr/bin/env bash
# Usage: bench-paint.sh BUILD_DIR
# Times the window from program start to the home view's greeting drawn, under Xvfb:
# the first start on a new data folder, then five starts on the same folder (median).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
probe=$build/first_paint
program=$build/kestrova

if [ -z "${KESTROVA_PAINT_DISPLAY:-}" ]; then
  # shellcheck disable=SC2046  # pkg-config prints separate words
  cc -O2 -Wall -Wextra -o "$probe" core/bench/first_paint.c $(pkg-config --cflags --libs x11)
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  export HOME=$tmp XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache
  export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 KESTROVA_PAINT_DISPLAY=1
  xvfb-run -a -s "-screen 0 1600x1000x24" bash scripts/bench-paint.sh "$build"
  exit $?
fi

first=$("$probe" "$program")
runs=()
for _ in 1 2 3 4 5; do runs+=("$("$probe" "$program")"); done
median=$(printf '%s\n' "${runs[@]}" | sort -n | sed -n 3p)
echo "window start to home greeting drawn: first start ${first} ms, median of five later starts ${median} ms (${runs[*]})"
