#!/usr/bin/env bash
# From the cover through the settings popup (the voice switched, closed)
# into "Read myself", by the controls' names; checked on the saved settings
# file, the analytics log and the display tree.
set -u
. "$(dirname "$0")/../support/cli.sh"
cd "$out" || exit 1

"$app" --headless --storage "$out/store" --frames 30 --tree cover.json 2>/dev/null || fail "the cover run failed"
for name in coverView mainPage btnAutoplay btnListenAndPlay btnReadMyself btnActivity btnSettings; do
  grep -q "\"name\": \"$name\"" cover.json || fail "the cover shows no $name"
done
# The desktop has no app-booster service: its bell is not shown.
python3 -c '
import json, sys
def shown(node):
    if node.get("name") == "containerappBooster" and node.get("visible", True): sys.exit(1)
    for child in node.get("children", []): shown(child)
shown(json.load(open("cover.json")))' || fail "the cover shows the app-booster bell"
grep -q '<MaleVoice>false</MaleVoice>' store/Config.xml || fail "the first start did not write the female voice"

"$app" --headless --storage "$out/store" --frames 120 \
    --input 24:tap@btnSettings,36:tap@maleFemaleBtnGroup,48:tap@closeButton,60:tap@btnReadMyself \
    --tree book.json 2>err.txt || fail "the scripted run failed: $(grep -v 'cannot read the file' err.txt)"
grep -q '<MaleVoice>true</MaleVoice>' store/Config.xml || fail "the voice was not saved: $(cat store/Config.xml)"
grep -q '<MusicEnabled>true</MusicEnabled>' store/Config.xml || fail "the music switch changed: $(cat store/Config.xml)"
grep -q 'Navigation.*Read myself' store/analytics.log || fail "no analytics event for Read myself"
grep -q '"name": "pageView"' book.json || fail "the book is not shown"
grep -q '"name": "coverView"' book.json && fail "the cover is still shown"
grep -q '"name": "settingsPopup"' book.json && fail "the settings popup is still open"
echo ok
