#!/usr/bin/env bash
# The book opened where it was left, over real restarts on one storage
# folder: a "Listen and play" reading stopped on page 6 offers page 6 at
# the next start; the go-on button opens it in that mode; a reading that
# reaches the last page offers nothing at the next start.
set -u
. "$(dirname "$0")/../support/cli.sh"
cd "$out" || exit 1
place() { grep -o '<Reading[A-Za-z]*>[^<]*</Reading[A-Za-z]*>\|<Reading[A-Za-z]* */>' store/Config.xml | tr -d '\n'; }
# The visible objects of a tree by name (one a line).
shown() {
    python3 - "$1" <<'PY'
import json, sys
def walk(n):
    if not n.get("visible", True):
        return
    print(n.get("name", ""))
    for c in n.get("children", []):
        walk(c)
walk(json.load(open(sys.argv[1])))
PY
}
# Page turns, one every 60 frames from a frame on.
rights() {
    local frame=$1 steps=""
    for _ in $(seq "$2"); do steps="$steps,$frame:key@Right"; frame=$((frame + 60)); done
    echo "$steps"
}

"$app" --headless --storage "$out/store" --frames 420 --input "24:tap@btnListenAndPlay$(rights 72 5)" 2>err.txt \
    || fail "the first reading failed: $(cat err.txt)"
[ "$(place)" = "<ReadingPage>6</ReadingPage><ReadingMode>listenAndPlayMode</ReadingMode>" ] \
    || fail "page 6 in Listen and play was not kept: $(place)"

# The next start: the cover offers page 6, and the button opens it in
# Listen and play (a start's own mode is Autoplay, which the page shown
# would have written).
"$app" --headless --storage "$out/store" --frames 30 --tree cover.json 2>err.txt || fail "the cover failed: $(cat err.txt)"
shown cover.json | grep -qx btnGoOn || fail "the cover offers no way to go on"
"$app" --headless --storage "$out/store" --frames 100 --input "24:tap@btnGoOn" --tree page.json 2>err.txt \
    || fail "going on failed: $(cat err.txt)"
shown page.json | grep -qx 'Page6Scene\(Small\)\?' || fail "the go-on button did not open page 6: $(shown page.json | grep Scene)"
[ "$(place)" = "<ReadingPage>6</ReadingPage><ReadingMode>listenAndPlayMode</ReadingMode>" ] \
    || fail "page 6 was not opened in Listen and play: $(place)"
"$app" --headless --storage "$out/store" --frames 400 --input "24:tap@btnGoOn$(rights 100 5)" --tree last.json 2>err.txt \
    || fail "the reading from page 6 failed: $(cat err.txt)"
shown last.json | grep -qx lastView || fail "the reading from page 6 did not reach the last page"
[ "$(place)" = "<ReadingPage>0</ReadingPage><ReadingMode />" ] || fail "a finished reading was kept: $(place)"

"$app" --headless --storage "$out/store" --frames 30 --tree again.json 2>err.txt || fail "the third start failed: $(cat err.txt)"
shown again.json | grep -qx btnGoOn && fail "a finished reading still offers to go on"
echo ok
