#!/usr/bin/env bash
# "Read myself" from the cover to the last page: the share screen shows
# once and the achievement is saved; a second run on the same storage
# shows none, and a tap on a last-page link opens the parental gate.
set -u
. "$(dirname "$0")/../support/cli.sh"
cd "$out" || exit 1

steps="24:tap@btnReadMyself"
frame=72
for _ in $(seq 10); do steps="$steps,$frame:key@Right"; frame=$((frame + 60)); done

"$app" --headless --storage "$out/store" --frames $((frame + 24)) --input "$steps" --tree first.json 2>err.txt \
    || fail "the first reading failed: $(cat err.txt)"
grep -q '"name": "lastView"' first.json || fail "the reading did not reach the last page"
grep -q '"name": "shareFacebookBtn"' first.json || fail "the share screen did not show"
grep -q '<ReadMyself>true</ReadMyself>' store/Config.xml || fail "the achievement was not saved: $(cat store/Config.xml)"

"$app" --headless --storage "$out/store" --frames $((frame + 48)) --input "$steps,$((frame + 24)):tap@facebook" \
    --tree second.json 2>err.txt || fail "the second reading failed: $(cat err.txt)"
grep -q '"name": "shareFacebookBtn"' second.json && fail "the share screen showed again"
grep -q '"name": "gateKey7"' second.json || fail "the Facebook link did not open the parental gate"
echo ok
