#!/usr/bin/env bash
# The refrain's report: the wolf's refrain on pages 6 to 8 ("Little pig, ...
# come in!" and "Then I'll huff, ... house in!") cut from each narration by
# its unit times, its length, and its median pitch against the rest of the
# same pages, in both voices.
#   refrain_report.sh
# Needs PITCH, ASSETS_DIR and WORK_DIR in the environment.
set -euo pipefail
base="$WORK_DIR/refrain"
rm -rf "$base"
mkdir -p "$base"
echo "| voice | page | refrain | from s | to s | length s |"
echo "|---|---|---|---|---|---|"
for voice in male female; do
  sound_suffix="" text_suffix=""
  [ $voice = female ] && { sound_suffix=_female; text_suffix=_F; }
  refrains=() rests=()
  for page in 6 7 8; do
    sound="$ASSETS_DIR/sound/Page$page$sound_suffix.mp3"
    text="$ASSETS_DIR/data/text/PAGE$page${text_suffix}.json"
    length=$(soxi -D "$sound")
    # A refrain runs from the unit that opens it to the unit after the one that closes it.
    grep '"word"' "$text" | sed -E 's/.*"word": "(.*)", "time": ([0-9.]+).*/\2\t\1/' | awk -F'\t' -v end="$length" '
      { time[NR] = $1; word[NR] = $2 }
      END {
        inside = 0
        for (i = 1; i <= NR; i++) {
          w = word[i]; gsub(/^#/, "", w); gsub(/@[a-z0-9]*@/, "", w)
          if (!inside && (w ~ /^\\"Little pig,/ || w ~ /^\\"Then I.ll huff/)) { inside = 1; from = time[i] }
          if (inside && w ~ /in!\\"$/) { print from, (i < NR ? time[i + 1] : end); inside = 0 }
        }
      }' >"$base/$voice$page.spans"
    previous=0 k=0
    while read -r from to; do
      k=$((k + 1))
      sox -R -V1 "$sound" "$base/$voice$page.refrain$k.wav" trim "$from" "=$to"
      sox -R -V1 "$sound" "$base/$voice$page.rest$k.wav" trim "$previous" "=$from"
      refrains+=("$base/$voice$page.refrain$k.wav")
      rests+=("$base/$voice$page.rest$k.wav")
      previous=$to
      awk -v v=$voice -v p=$page -v k=$k -v f="$from" -v t="$to" 'BEGIN { printf "| %s | %s | %d | %.3f | %.3f | %.3f |\n", v, p, k, f, t, t - f }'
    done <"$base/$voice$page.spans"
    [ "$k" -gt 0 ] || { echo "refrain_report.sh: no refrain found in $text" >&2; exit 1; }
    sox -R -V1 "$sound" "$base/$voice$page.rest_end.wav" trim "$previous"
    rests+=("$base/$voice$page.rest_end.wav")
  done
  sox -R -V1 "${refrains[@]}" "$base/$voice.refrain.wav"
  sox -R -V1 "${rests[@]}" "$base/$voice.rest.wav"
done
echo
echo "| voice | refrain median Hz | rest median Hz | semitones |"
echo "|---|---|---|---|"
# The median of a cut, in Hz; a cut with no voiced frame has none (the
# tracker says 0), and then there is no interval to give.
median_hz() {
  local hz
  hz=$("$PITCH" "$1" | awk '{print $1}')
  awk -v hz="$hz" 'BEGIN { exit !(hz > 0) }' || {
    echo "refrain_report.sh: no voiced frames in $1 (pitch ${hz:-none}): no median pitch to compare" >&2
    return 1
  }
  echo "$hz"
}
for voice in male female; do
  refrain=$(median_hz "$base/$voice.refrain.wav")
  rest=$(median_hz "$base/$voice.rest.wav")
  awk -v v=$voice -v a="$refrain" -v b="$rest" 'BEGIN { printf "| %s | %.1f | %.1f | %+.1f |\n", v, a, b, 12 * log(a / b) / log(2) }'
done
