#!/usr/bin/env bash
# Peak resident memory of the real app in a window on SDL's offscreen video
# driver (drawn every frame as on a desktop, software GL): on the still
# cover (5 s) and over one whole reading in "Autoplay" (7900 frames, about
# 5.5 minutes of real time), for each program, renderer and size given.
# Each run has a fresh storage folder and a warm raster disk cache (one
# cover run before, not counted). Prints one line per run, in MiB.
#
# Usage: bench/reading_memory.sh [--sizes "1280x800 2560x1600"] [--renderers "gl software"]
#                                [--cover-only] [PROGRAM...]   (default PROGRAM: build/tandrel)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
sizes="1280x800 2560x1600" renderers="gl software" cover_only=0 programs=()
while [ $# -gt 0 ]; do
  case $1 in
    --sizes) sizes=$2; shift 2 ;;
    --renderers) renderers=$2; shift 2 ;;
    --cover-only) cover_only=1; shift ;;
    *) programs+=("$(realpath "$1")"); shift ;;
  esac
done
[ ${#programs[@]} -gt 0 ] || programs=("$here/build/tandrel")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1

peak() { # program cache size renderer frames [input]
  local store
  store=$(mktemp -d "$work/store.XXXX")
  XDG_CACHE_HOME=$2 /usr/bin/time -f %M -o "$work/kib" "$1" --size "$3" --renderer "$4" --storage "$store" \
    --frames "$5" ${6:+--input "$6"} >/dev/null 2>"$work/err" || { cat "$work/err" >&2; return 1; }
  echo $(( $(cat "$work/kib") / 1024 ))
}
for i in "${!programs[@]}"; do
  program=${programs[$i]}
  for size in $sizes; do
    for renderer in $renderers; do
      cache=$work/cache$i
      peak "$program" "$cache" "$size" "$renderer" 24 >/dev/null
      cover=$(peak "$program" "$cache" "$size" "$renderer" 120)
      line="$program $size $renderer: cover ${cover} MiB"
      if [ "$cover_only" = 0 ]; then
        reading=$(peak "$program" "$cache" "$size" "$renderer" 7900 "24:tap@btnAutoplay")
        line+=", whole reading ${reading} MiB"
      fi
      echo "$line"
    done
  done
done
