#!/usr/bin/env bash
# A damaged copy of the install folder: page 1's scene clip cut in half, its
# recording cut to a fifth, its background replaced by a picture that would
# make librsvg abort. "Autoplay" still reads page 1 to its end and turns to
# page 2, and each fault is said once.
set -u
app=$1
root=${TANDREL_SOURCE_DIR:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$1"; exit 1; }
# Replaces one file of the copy with standard input.
damage() { rm -f "$work/install/$1" && cat >"$work/install/$1"; }
cut() { head -c $(( $(stat -c %s "$root/$1") / $2 )) "$root/$1" | damage "$1"; }

mkdir -p "$work/install" && cp -r "$root/assets" "$work/install/assets" || fail "cannot copy the install folder"
scene=assets/images/clips/page1/Page1Scene.clip.json
narration=assets/sound/Page1_female.mp3
background=assets/images/pictures/page1/$(ls -S "$root/assets/images/pictures/page1" | head -1)
cut "$scene" 2
cut "$narration" 5
printf '%s' '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><text font-size="1e7">A</text></svg>' |
  damage "$background"

TANDREL_INSTALL_DIR="$work/install" "$app" --headless --size 640x400 --storage "$work/store" --frames 1500 \
    --input 24:tap@btnAutoplay 2>"$work/err.txt"
status=$?
[ "$status" = 0 ] || fail "the run ended with $status: $(tail -5 "$work/err.txt")"
grep -q 'Page2 was opened' "$work/store/analytics.log" || fail "page 1 never turned: $(cat "$work/err.txt")"
for said in "Page1Scene" "ends before its text's last unit" "refused: font-size"; do
  n=$(grep -c "$said" "$work/err.txt")
  [ "$n" = 1 ] || fail "\"$said\" said $n times: $(cat "$work/err.txt")"
done
echo ok
