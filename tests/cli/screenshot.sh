#!/usr/bin/env bash
# tandrel --headless writes a PNG that is not blank; bad options exit with 2.
set -u
app=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Its own storage, so the check leaves the user's app folder alone.
"$app" --headless --storage "$out/store" --frames 48 --screenshot "$out/shot.png" || { echo "run failed"; exit 1; }
head -c 8 "$out/shot.png" | od -An -tx1 | grep -q '89 50 4e 47' || { echo "not a PNG"; exit 1; }
size=$(stat -c %s "$out/shot.png")
[ "$size" -gt 2000 ] || { echo "PNG too small to hold a picture: $size bytes"; exit 1; }
for bad in "--size 10x10" "--size abc" "--frames -3" "--bogus" "--screenshot"; do
  # shellcheck disable=SC2086
  "$app" $bad >/dev/null 2>"$out/err"
  rc=$?
  [ "$rc" -eq 2 ] || { echo "'$bad' gave exit code $rc, not 2"; exit 1; }
  [ -s "$out/err" ] || { echo "'$bad' printed no message"; exit 1; }
done
"$app" --help | grep -q -- '--headless' || { echo "--help does not explain --headless"; exit 1; }
echo "cli checks passed"
