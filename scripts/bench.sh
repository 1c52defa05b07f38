#!/usr/bin/env bash
# Runs every benchmark program and prints each against its baseline as a ratio, then
# times the window's start to its home view.
set -euo pipefail
cd "$(dirname "$0")/.."
for exe in "${BUILD_DIR:-build}"/*_bench; do
  [ -x "$exe" ] || continue
  echo "== $(basename "$exe")"
  out=$(mktemp)
  "$exe" --benchmark_enable_random_interleaving=true --benchmark_format=json --benchmark_out="$out" --benchmark_out_format=json >/dev/null
  node scripts/bench-ratios.mjs "$out"
  rm -f "$out"
done
bash scripts/bench-paint.sh build
KESTROVA_BRIDGE="${BUILD_DIR:-build}/kestrova-bridge" node ui/tests/bench/assessment.bench.mjs
KESTROVA_BRIDGE="${BUILD_DIR:-build}/kestrova-bridge" node ui/tests/bench/reports.bench.mjs
