#!/usr/bin/env bash
# Page 1 drawn by the runtime through pageshot: the brothers stand where the
# scene puts them, over the background, at a normal and an HD size.
set -euo pipefail
root=${TANDREL_SOURCE_DIR:?}
shot=${TANDREL_BUILD_DIR:?}/tools/pageshot/pageshot
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
clips=$root/assets/images/clips/page1
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }
is_pink() { read -r r g b <<<"$1"; [ "$r" -gt 215 ] && [ "$g" -gt 120 ] && [ "$g" -lt 190 ] && [ "$b" -gt 140 ] && [ "$b" -lt 200 ]; }
is_sky() { read -r r g b <<<"$1"; [ "$b" -gt 230 ] && [ "$r" -lt 235 ] && [ "$b" -gt "$r" ]; }
check() { # size, hd flag, scale of the scene
  "$shot" --background "$clips/Page1BG.clip.json" --scene "$clips/Page1Scene.clip.json" --size "$1" $2 \
    --steady 2 --out "$out/shot.png" >/dev/null
  local k=$3
  for xy in "455 600" "660 600" "870 452"; do
    set -- $xy
    p=$(pixel "$out/shot.png" "$(awk "BEGIN{print int($1*$k)}")" "$(awk "BEGIN{print int($2*$k)}")")
    is_pink "$p" || { echo "no pig at ($1,$2) x $k: $p"; exit 1; }
  done
  p=$(pixel "$out/shot.png" "$(awk "BEGIN{print int(640*$k)}")" "$(awk "BEGIN{print int(40*$k)}")")
  is_sky "$p" || { echo "no sky at the top x $k: $p"; exit 1; }
}
check 1280x800 "" 1
check 2560x1600 --hd 2
echo "page 1 draws"
