#!/usr/bin/env bash
# tandrel --headless writes a PNG that is not blank; bad options exit with 2.
set -u
. "$(dirname "$0")/../support/cli.sh"
# Its own storage, so the check leaves the user's app folder alone.
"$app" --headless --storage "$out/store" --frames 48 --screenshot "$out/shot.png" || fail "run failed"
head -c 8 "$out/shot.png" | od -An -tx1 | grep -q '89 50 4e 47' || fail "not a PNG"
size=$(stat -c %s "$out/shot.png")
[ "$size" -gt 2000 ] || fail "PNG too small to hold a picture: $size bytes"
for bad in "--size 10x10" "--size abc" "--frames -3" "--bogus" "--screenshot"; do
  # shellcheck disable=SC2086
  "$app" $bad >/dev/null 2>"$out/err"
  rc=$?
  [ "$rc" -eq 2 ] || fail "'$bad' gave exit code $rc, not 2"
  [ -s "$out/err" ] || fail "'$bad' printed no message"
done
"$app" --help | grep -q -- '--headless' || fail "--help does not explain --headless"
echo "cli checks passed"
