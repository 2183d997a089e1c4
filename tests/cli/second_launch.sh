#!/usr/bin/env bash
# A second launch on the same storage folder (from the desktop's menu) does
# not start a second book: it brings the running window forward and exits
# 0. A scripted (headless) second start is still refused.
set -u
. "$(dirname "$0")/../support/cli.sh"
first=
trap '[ -n "$first" ] && kill "$first" 2>/dev/null; wait; rm -rf "$out"' EXIT

# The first, in a window of SDL's offscreen driver: real time, asleep while still.
SDL_VIDEODRIVER=offscreen TANDREL_LOG=1 "$app" --storage "$out/store" 2>"$out/first.err" &
first=$!
# It listens once its storage folder is taken; wait for that, as long as it runs.
until [ -S "$out/store/instance.sock" ]; do
  kill -0 "$first" 2>/dev/null || fail "the first launch ended: $(tail -3 "$out/first.err")"
  sleep 0.1
done

SDL_VIDEODRIVER=offscreen "$app" --storage "$out/store" >"$out/stdout" 2>"$out/second.err"
rc=$?
[ "$rc" = 0 ] || fail "the second launch exited with $rc: $(cat "$out/second.err")"
grep -q 'already running; its window was brought forward' "$out/second.err" ||
  fail "the second launch said: $(cat "$out/second.err")"
until grep -q 'brought the window forward' "$out/first.err"; do
  kill -0 "$first" 2>/dev/null || fail "the first launch ended: $(tail -3 "$out/first.err")"
  sleep 0.1
done

"$app" --headless --frames 2 --storage "$out/store" 2>"$out/headless.err"
[ $? = 1 ] && grep -q 'in use by another running Tandrel' "$out/headless.err" ||
  fail "a headless second start was not refused: $(cat "$out/headless.err")"

kill -TERM "$first"
wait "$first"
rc=$?
first=
[ "$rc" = 0 ] || fail "the first launch ended with $rc on SIGTERM"
[ ! -e "$out/store/instance.sock" ] || fail "the socket outlived the app"
echo ok
