#!/usr/bin/env bash
# Installs the missing Debian packages, then configures and builds.
# Usage: scripts/setup.sh [--app-only] [build-dir] [cmake-preset-args...]
#   --app-only: only what building and running the app needs
#   (debian-packages-app.txt) and only the app; otherwise also what the
#   tests and the content tools add (debian-packages.txt), and everything.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
app_only=0
if [ "${1:-}" = "--app-only" ]; then
  app_only=1
  shift
fi
build=${1:-"$here/build"}
shift || true

lists=("$here/scripts/debian-packages-app.txt")
[ "$app_only" = 1 ] || lists+=("$here/scripts/debian-packages.txt")
wanted=$(cat "${lists[@]}" | grep -v '^\s*#' | awk 'NF{print $1}')
missing=()
for p in $wanted; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
if [ ! -f "$build/CMakeCache.txt" ]; then
  extra=()
  [ "$app_only" = 1 ] && extra=(-DTANDREL_TESTS=OFF -DTANDREL_BENCH=OFF)
  cmake -S "$here" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" "$@"
elif [ "$app_only" = 0 ]; then
  # A tree first made for the app alone gets the tests now.
  cmake -S "$here" -B "$build" -DTANDREL_TESTS=ON "$@" >/dev/null
fi
if [ "$app_only" = 1 ]; then
  cmake --build "$build" --parallel "$(nproc)" --target tandrel
else
  cmake --build "$build" --parallel "$(nproc)"
fi
