#!/usr/bin/env bash
# The voice report: every character line of the sound recipes spoken on its
# own, exactly as the recipe's `say` makes it, with its length and median
# pitch; and both narrators' median pitch, from their page recordings.
#   voice_report.sh [--check]
# With --check it fails when a line's median leaves its voice's band
# (voice_band in sound_lib.sh), a brother or the wolf comes within
# 5 semitones of either narrator, or two brothers' medians come within
# 2.5 semitones of each other.
# Needs SPEAK, PITCH, ART_DIR, ASSETS_DIR and WORK_DIR in the environment.
set -euo pipefail
check=0
[ "${1:-}" = --check ] && check=1
here=$(cd "$(dirname "$0")" && pwd)
base="$WORK_DIR/voice-report"
rm -rf "$base"
mkdir -p "$base"
manifest="$base/lines.tsv"

# The narrators: the median of their ten pages' medians, measured meanwhile.
narration() { "$PITCH" "$@" | awk '{print $1}' | sort -n | awk '{v[NR]=$1} END{print v[int((NR+1)/2)]}'; }
narration "$ASSETS_DIR"/sound/Page{1,2,3,4,5,6,7,8,9,10}.mp3 >"$base/male.txt" &
narration "$ASSETS_DIR"/sound/Page{1,2,3,4,5,6,7,8,9,10}_female.mp3 >"$base/female.txt" &

# Each recipe in its own folder, a few at a time.
recipes=()
while IFS= read -r -d '' recipe; do
  recipes+=("$recipe")
done < <(find "$ART_DIR/sound" -name '*.recipe' -print0 | sort -z)
parallel=$(nproc 2>/dev/null || echo 2)
for id in "${!recipes[@]}"; do
  recipe=${recipes[$id]}
  rel=${recipe#"$ART_DIR/sound/"}
  (
    WORK="$base/r$id"
    mkdir -p "$WORK"
    : >"$WORK/lines.tsv"
    # shellcheck source=sound_lib.sh
    source "$here/sound_lib.sh"
    # Only the voices: every other word of a recipe does nothing here.
    length() { :; }
    loudness() { :; }
    fx() { :; }
    music() { :; }
    k=0
    say() {
      k=$((k + 1))
      local out="$WORK/line$k"
      voice_line "$1" "$3" "$out.f.wav"
      "${SOXQ[@]}" "$out.f.wav" -b 16 -e signed-integer "$out.wav"
      printf '%s\t%s\t%s\t%s\n' "$out.wav" "${rel%.recipe}" "$1" "$3" >>"$WORK/lines.tsv"
    }
    # shellcheck disable=SC1090
    source "$recipe"
  ) &
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
    wait -n
  done
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do
  wait -n
done
for id in "${!recipes[@]}"; do
  cat "$base/r$id/lines.tsv"
done >"$manifest"
WORK=$base

# shellcheck source=sound_lib.sh
source "$here/sound_lib.sh"
bands="$WORK/bands.tsv"
: >"$bands"
for who in $(cut -f3 "$manifest" | sort -u); do
  printf '%s\t%s\n' "$who" "$(voice_band "$who")" >>"$bands"
done

male=$(cat "$base/male.txt")
female=$(cat "$base/female.txt")

cut -f1 "$manifest" | xargs -d '\n' "$PITCH" >"$WORK/pitch.txt"
cut -f1 "$manifest" | xargs -d '\n' -n 1 soxi -D >"$WORK/lengths.txt"

paste "$manifest" "$WORK/pitch.txt" "$WORK/lengths.txt" | awk -F'\t' -v male="$male" -v female="$female" -v check=$check -v bands="$bands" '
function st(a, b) { return 12 * log(b / a) / log(2) }
function abs(x) { return x < 0 ? -x : x }
BEGIN {
  while ((getline line < bands) > 0) { split(line, p, "\t"); split(p[2], b, " "); lo[p[1]] = b[1]; hi[p[1]] = b[2] }
  printf "narrators (median of the ten pages): male %.1f Hz, female %.1f Hz (%.1f semitones apart)\n\n", male, female, st(male, female)
  print "| sound | voice | line | s | median pitch Hz | voiced windows | semitones from male | from female |"
  print "|---|---|---|---|---|---|---|---|"
  bad = 0
}
{
  split($5, m, " ")
  hz = m[1]; voiced = m[2]
  printf "| %s | %s | %s | %.2f | %.1f | %d | %+.1f | %+.1f |\n", $2, $3, $4, $6, hz, voiced, st(male, hz), st(female, hz)
  if (voiced < 5) { problems = problems sprintf("%s: \"%s\" (%s) has too little voice to measure\n", $2, $4, $3); bad++; next }
  n[$3]++; all[$3, n[$3]] = hz
  words = split($4, w, " "); pace[$3] += $6; paceWords[$3] += words
  if (hz < lo[$3] || hz > hi[$3]) { problems = problems sprintf("%s: \"%s\" (%s) at %.1f Hz, outside %s-%s Hz\n", $2, $4, $3, hz, lo[$3], hi[$3]); bad++ }
  if ($3 != "narrator" && (abs(st(male, hz)) < 5 || abs(st(female, hz)) < 5)) { problems = problems sprintf("%s: \"%s\" (%s) at %.1f Hz, within 5 semitones of a narrator\n", $2, $4, $3, hz); bad++ }
}
END {
  print ""
  print "| voice | lines | median of the lines Hz | band Hz | semitones from male | from female | s per word |"
  print "|---|---|---|---|---|---|---|"
  for (v in n) {
    for (i = 1; i <= n[v]; i++) s[i] = all[v, i]
    for (i = 2; i <= n[v]; i++) { x = s[i]; j = i - 1; while (j > 0 && s[j] > x) { s[j + 1] = s[j]; j-- } s[j + 1] = x }
    med = s[int((n[v] + 1) / 2)]
    median[v] = med
    printf "| %s | %d | %.1f | %s-%s | %+.1f | %+.1f | %.2f |\n", v, n[v], med, lo[v], hi[v], st(male, med), st(female, med), pace[v] / paceWords[v]
  }
  split("sniff snuff snaff", brothers, " ")
  print ""
  for (x1 = 1; x1 <= 3; x1++) for (x2 = x1 + 1; x2 <= 3; x2++) {
    d = abs(st(median[brothers[x1]], median[brothers[x2]]))
    printf "%s and %s: %.1f semitones apart\n", brothers[x1], brothers[x2], d
    if (d < 2.5) { problems = problems sprintf("%s and %s only %.1f semitones apart\n", brothers[x1], brothers[x2], d); bad++ }
  }
  if (problems != "") { printf "\n%s", problems > "/dev/stderr" }
  if (check && bad) { exit 1 }
}'
