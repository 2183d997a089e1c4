#!/usr/bin/env bash
# puzzle_check fails on pieces that do not fit: two pieces swapped (each
# shows a picture that is not the one under it) and a piece missing.
# Usage: check_catches_faults.sh PUZZLE_CHECK SOURCE_ROOT
set -u
check=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "$1"; exit 1; }

fresh() {
  rm -rf "$out/root"
  mkdir -p "$out/root/assets/images/hd"
  ln -s "$src/art" "$out/root/art"
  cp -r "$src/assets/images/puzzle" "$out/root/assets/images/puzzle"
  cp -r "$src/assets/images/hd/puzzle" "$out/root/assets/images/hd/puzzle"
}

fresh
"$check" "$out/root" >/dev/null 2>&1 || fail "the packaged pieces do not pass in a copy"

fresh
pieces=$out/root/assets/images/puzzle/1
mv "$pieces/3x3_part22.png" "$out/x.png"
mv "$pieces/3x3_part23.png" "$pieces/3x3_part22.png"
mv "$out/x.png" "$pieces/3x3_part23.png"
"$check" "$out/root" >/dev/null 2>"$out/err" && fail "two swapped pieces passed"
grep -q "3x3_part22.png: .* differ from the picture under it" "$out/err" || fail "no word of the swapped piece: $(cat "$out/err")"

fresh
rm "$out/root/assets/images/hd/puzzle/3/3x5_part35.png"
"$check" "$out/root" >/dev/null 2>"$out/err" && fail "a missing piece passed"
grep -q "3x5_part35.png: missing" "$out/err" || fail "no word of the missing piece: $(cat "$out/err")"
grep -q "hd/puzzle/3 3x5: the pieces cover pixel" "$out/err" || fail "the hole it leaves is not said: $(cat "$out/err")"
echo ok
