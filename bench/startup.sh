#!/usr/bin/env bash
# Start-up of the real app in a 1280x800 window under Xvfb (software GL),
# watched from outside: exec to the first non-blank pixels and to the first
# frame of the settled cover, the CPU share and wake-ups a second over a
# still stretch on the cover, and the peak resident memory. Launches of the
# programs given are interleaved; each keeps its own storage and cache
# folders across launches (a later start), after one launch that is not
# counted. --cold drops the system's file cache before every launch.
# --music-off starts each storage folder with a "Config.xml" whose
# MusicEnabled is false, so the cover is silent (the default plays music).
# Prints minimum, median and maximum of each figure per program.
#
# Usage: bench/startup.sh [--runs N] [--still SECONDS] [--cold] [--music-off] [PROGRAM...]
#        (default PROGRAM: build/tandrel)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=7 still=10 cold=0 music=1 programs=()
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --still) still=$2; shift 2 ;;
    --cold) cold=1; shift ;;
    --music-off) music=0; shift ;;
    *) programs+=("$(realpath "$1")"); shift ;;
  esac
done
[ ${#programs[@]} -gt 0 ] || programs=("$here/build/tandrel")

if ! command -v Xvfb >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends xvfb libx11-dev
fi
work=$(mktemp -d)
watch=$work/startup_watch
c++ -O2 -std=c++20 "$here/bench/startup/StartupWatch.cpp" -lX11 -o "$watch"

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
unset SDL_VIDEODRIVER

launch() { # program index, counted?
  local i=$1 program=${programs[$1]}
  [ "$cold" = 1 ] && { sync; echo 3 >/proc/sys/vm/drop_caches 2>/dev/null || echo "cannot drop the file cache" >&2; }
  TANDREL_LOG=1 XDG_CACHE_HOME=$work/cache$i "$watch" "$still" "$work/log$i" -- "$program" --size 1280x800 --storage "$work/store$i"
}
for i in "${!programs[@]}"; do
  if [ "$music" = 0 ]; then
    mkdir -p "$work/store$i"
    echo '<Settings><MusicEnabled>false</MusicEnabled></Settings>' >"$work/store$i/Config.xml"
  fi
  launch "$i" >/dev/null
  if [ "$music" = 0 ] && ! grep -q '<MusicEnabled>false</MusicEnabled>' "$work/store$i/Config.xml"; then
    echo "startup: the music setting did not stay off in $work/store$i/Config.xml" >&2
    exit 1
  fi
done
for run in $(seq "$runs"); do
  for i in "${!programs[@]}"; do launch "$i" >>"$work/results$i"; done
  echo "run $run of $runs done" >&2
done

for i in "${!programs[@]}"; do
  echo "${programs[$i]} ($runs launches$([ "$cold" = 1 ] && echo ", cold file cache")$([ "$music" = 0 ] && echo ", music off"))"
  python3 - "$work/results$i" <<'PY'
import statistics, sys
rows = [list(map(float, l.split())) for l in open(sys.argv[1]) if l.strip()]
names = ["first pixels (ms)", "first cover frame (ms)", "CPU on the still cover (% of a core)",
         "wake-ups a second on the still cover", "  of them the event thread's", "peak resident memory (MiB)"]
for k, name in enumerate(names):
    col = [r[k] for r in rows]
    print(f"  {name:40s} min {min(col):8.2f}  median {statistics.median(col):8.2f}  max {max(col):8.2f}")
PY
done
