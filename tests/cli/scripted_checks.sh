#!/usr/bin/env bash
# Scripted checks from outside on the cover: a tap by name, the display tree
# at the end, screenshots along the way; a step that names nothing exits 3.
set -u
. "$(dirname "$0")/../support/cli.sh"
cd "$out" || exit 1

"$app" --headless --storage "$out/store" --frames 48 --input 24:tap@coverView,30:press@10,10,31:move@40,40,32:release@40,40 \
    --tree tree.json --screenshot-at 12:early.png --screenshot-at 36:late.png 2>err.txt || fail "a good check failed: $(cat err.txt)"
# The cover makes the book, which says which pages' clips are not drawn yet.
grep -v 'assets/images/clips/page[0-9]*/Page[0-9]*\(BG\|Scene\)\.clip\.json:0: cannot read the file' err.txt >said.txt
[ -s said.txt ] && fail "a good check said something: $(cat said.txt)"
grep -q '"name": "coverView"' tree.json || fail "the tree has no cover"
grep -q '"class": "MainHomeView"' tree.json || fail "the tree has no classes"
for png in early.png late.png; do
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || fail "$png is not a PNG file"
done

"$app" --headless --storage "$out/store" --frames 48 --input 24:tap@noSuchButton,60:back 2>err.txt
code=$?
[ "$code" = 3 ] || fail "a step naming nothing exited $code, not 3"
grep -q 'frame 24: tap@noSuchButton: no visible display object is named "noSuchButton"' err.txt || fail "not said: $(cat err.txt)"
grep -q 'frame 60: back: not run' err.txt || fail "a step after the end not said: $(cat err.txt)"

"$app" --headless --storage "$out/store" --frames 4 --screenshot-at x.png 2>err.txt
[ $? = 2 ] || fail "--screenshot-at without a frame was taken"
echo ok
