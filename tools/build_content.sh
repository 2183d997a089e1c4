#!/usr/bin/env bash
# Remakes the generated content (assets/sound/, assets/data/) from art/.
# Only what is older than its sources is made again; the same sources give
# the same bytes.
#   tools/build_content.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
if [ ! -f "$build/CMakeCache.txt" ]; then
  gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  cmake -S "$here" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target content --parallel "${JOBS:-$(nproc)}"
