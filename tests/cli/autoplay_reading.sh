#!/usr/bin/env bash
# A whole Autoplay reading on virtual time, twice: virtual time waits for the
# decoding and drawing workers, so both runs end on the last page at the
# same frame with the same log, tree and pictures, however busy the machine.
set -u
. "$(dirname "$0")/../support/cli.sh"
cd "$out" || exit 1

# The frame count the README gives for a whole reading, with a little room.
frames=8150
for run in 1 2; do
  "$app" --headless --storage "$out/store$run" --frames $frames --input 24:tap@btnAutoplay \
      --screenshot-at 4000:shot$run.png --tree tree$run.json 2>err$run.txt || fail "run $run failed: $(cat err$run.txt)"
  # The time of day is each line's first field.
  cut -f2- "$out/store$run/analytics.log" >log$run.txt
done
python3 - tree1.json <<'PY' || fail "the reading did not end on the last page"
import json, sys
def find(node):
    if node.get("name") == "lastView":
        return node
    for child in node.get("children", []):
        found = find(child)
        if found:
            return found
view = find(json.load(open(sys.argv[1])))
sys.exit(0 if view and view["visible"] else 1)
PY
grep -q 'Page10 was opened' log1.txt || fail "the log never opened Page10: $(cat log1.txt)"
cmp -s log1.txt log2.txt || fail "the analytics logs differ: $(diff log1.txt log2.txt)"
cmp -s tree1.json tree2.json || fail "the display trees differ"
cmp -s shot1.png shot2.png || fail "the screenshots at frame 4000 differ"
echo ok
