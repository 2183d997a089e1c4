#!/usr/bin/env bash
# Lists what `clean` would remove (a dry run) and fails on any file of the
# source tree outside the build folder.
#   clean_keeps_sources.sh NINJA BUILD_DIR SOURCE_DIR
set -euo pipefail
ninja=$1 build=$(realpath "$2") source=$(realpath "$3")
removed=$("$ninja" -C "$build" -n -t clean | sed -n 's/^Remove //p')
bad=$(printf '%s\n' "$removed" | grep -F "$source/" | grep -vF "$build/" || true)
if [ -n "$bad" ]; then
  echo "clean would remove files of the source tree:" >&2
  printf '%s\n' "$bad" | head -n 20 >&2
  exit 1
fi
