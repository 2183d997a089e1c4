#!/usr/bin/env bash
# The two games from the cover by scripted taps on the controls' names:
# Smart detective by its six pairs, Puff-striker without a microphone (a
# headless run has none) by the control and nine taps on the wolf; each run
# ends with the award popup over the game.
set -u
. "$(dirname "$0")/../support/cli.sh"
cd "$out" || exit 1

# Frames at 24 a second: the preview shows the play button 7.5 s after the
# room is built; the countdown is 3.5 s and a game 2.5 s.
steps=24:tap@btnActivity,48:tap@btnFindHidden,240:tap@btnPlayActivity
frame=246
for name in statuya pig1 zvonok book lamp ball drova door kryshka wolfnatrube tortilla kotel; do
  steps+=,$frame:tap@$name
  frame=$((frame + 6))
done
"$app" --headless --storage "$out/store" --frames 340 --input "$steps" --tree smart.json 2>err.txt \
  || fail "the Smart detective run failed: $(cat err.txt)"
grep -q '"name": "activityCongratulationPopup"' smart.json || fail "Smart detective ended without its award popup"
grep -q '"name": "awardImage"' smart.json || fail "the Smart detective popup shows no award picture"

# The wolf stands at the same place on pages 6 and 7; his body is tapped
# there (his breath widens him to the right as he puffs up).
steps=24:tap@btnActivity,48:tap@btnWind,60:tap@ReadySteadyGO
for frame in 150 154 158 162 166 170 174 178 182; do steps+=,$frame:tap@270,520; done
"$app" --headless --storage "$out/store" --frames 240 --input "$steps" --tree puff.json 2>err.txt \
  || fail "the Puff-striker run failed: $(cat err.txt)"
grep -q '"name": "activityCongratulationPopup"' puff.json || fail "Puff-striker ended without its award popup"
grep -q '"name": "awardImage"' puff.json || fail "the Puff-striker popup shows no award picture"
echo ok
