#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite three
# times: in the normal build (GCC), in the AddressSanitizer + UBSan build
# (GCC) and in the same sanitizer build made by clang, the compiler of the
# mobile toolchains, whose warnings are errors too, where each fuzz target
# also runs for 30 s. Headless.
# Usage: scripts/test.sh [--no-sanitize]   (the normal build only)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
sanitize=1
[ "${1:-}" = "--no-sanitize" ] && sanitize=0
jobs=$(nproc)

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
# The sanitizer build carries its own options (tests/support/SanitizerDefaults.cpp).

"$here/scripts/setup.sh" "$here/build" -DTANDREL_BENCH=ON
ctest --test-dir "$here/build" --output-on-failure -j "$jobs" --timeout 600

if [ "$sanitize" = 1 ]; then
  "$here/scripts/setup.sh" "$here/build-sanitize" -DTANDREL_SANITIZE=ON -DTANDREL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
  ctest --test-dir "$here/build-sanitize" --output-on-failure -j "$jobs" --timeout 1200
  "$here/scripts/setup.sh" "$here/build-clang" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTANDREL_SANITIZE=ON -DTANDREL_FUZZ=ON -DTANDREL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
  # Here also every fuzz target runs for 30 s (the tests labelled fuzz).
  ctest --test-dir "$here/build-clang" --output-on-failure -j "$jobs" --timeout 1200
fi
