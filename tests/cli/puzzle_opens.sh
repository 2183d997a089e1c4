#!/usr/bin/env bash
# The puzzle from the cover by the controls' names: the tree shows the bar
# with its buttons, the board and the six pieces of the first size.
set -u
. "$(dirname "$0")/../support/cli.sh"
cd "$out" || exit 1

"$app" --headless --storage "$out/store" --size 1024x768 --frames 120 \
    --input 24:tap@btnActivity,60:tap@btnPuzzle --tree puzzle.json 2>err.txt ||
  fail "the scripted run failed: $(cat err.txt)"
for name in puzzleActivity puzzleBar btnPuzzleSmall btnPuzzleMiddle btnPuzzleBig btnPuzzleHelp \
            puzzleTilesArea puzzleArea previewImage btnBack; do
  grep -q "\"name\": \"$name\"" puzzle.json || fail "the puzzle shows no $name"
done
pieces=$(grep -c '"name": "3x2_part[12][123]"' puzzle.json)
[ "$pieces" -eq 6 ] || fail "the puzzle shows $pieces pieces instead of 6"
echo ok
