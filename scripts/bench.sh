#!/usr/bin/env bash
# Runs every benchmark program and prints each against its baseline as a ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
for exe in build/*_bench; do
  [ -x "$exe" ] || continue
  echo "== $(basename "$exe")"
  out=$(mktemp)
  "$exe" --benchmark_format=json --benchmark_out="$out" --benchmark_out_format=json >/dev/null
  node scripts/bench-ratios.mjs "$out"
  rm -f "$out"
done
