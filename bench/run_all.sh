#!/usr/bin/env bash
# Runs every benchmark program once, one after another (they measure time:
# run them on a quiet machine). Usage: bench/run_all.sh [build-dir]
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
[ -d "$build/bench" ] || { echo "no $build/bench: build with -DTANDREL_BENCH=ON (scripts/test.sh does)" >&2; exit 1; }
status=0
for program in "$build"/bench/*Bench; do
  echo "== $(basename "$program")"
  "$program" || status=1
done
exit $status
