#!/usr/bin/env bash
# The mix report: in every sound recipe where a character speaks over
# effects, how far each line stands above the effects under it (RMS over the
# line's own span, both layers as the recipe places them).
#   mix_report.sh [--check]
# With --check it fails when a line is less than MIN_MARGIN_DB above them.
# Needs SPEAK, ART_DIR and WORK_DIR in the environment.
set -euo pipefail
check=0
[ "${1:-}" = --check ] && check=1
MIN_MARGIN_DB=3
here=$(cd "$(dirname "$0")" && pwd)
base="$WORK_DIR/mix-report"
rm -rf "$base"
mkdir -p "$base"
# The RMS level in dB of <file> from <start> for <length> seconds.
rms_db() { sox "$1" -n trim "$2" "$3" stats 2>&1 | awk '/^RMS lev dB/{print $4}'; }
echo "| sound | line | at s | s | line dB | effects under it dB | margin dB |"
echo "|---|---|---|---|---|---|---|"
bad=0
while IFS= read -r -d '' recipe; do
  grep -q '^say ' "$recipe" && grep -q '^fx ' "$recipe" || continue
  rel=${recipe#"$ART_DIR/sound/"}
  WORK="$base/$(basename "$recipe" .recipe | tr -c 'A-Za-z0-9_+\n-' '_')"
  mkdir -p "$WORK"
  result=$(
    # shellcheck source=sound_lib.sh
    source "$here/sound_lib.sh"
    lines=()
    effects=()
    say() {
      newfile
      voice_line "$1" "$3" "$NEW"
      "${SOXQ[@]}" "$NEW" -e floating-point -b 32 "$NEW.placed.wav" gain "${4:-0}" pad "$2"
      lines+=("$NEW.placed.wav|$2|$3|$(soxi -D "$NEW")")
    }
    fx() {
      local name=$1 at=$2 gain=${3:-0}
      shift 3 || shift $#
      newfile
      "fx_$name" "$NEW" "$@"
      "${SOXQ[@]}" "$NEW" -e floating-point -b 32 "$NEW.placed.wav" gain "$gain" pad "$at"
      effects+=(-v 1 "$NEW.placed.wav")
    }
    # shellcheck disable=SC1090
    source "$recipe"
    bed="$WORK/bed.wav"
    if [ ${#effects[@]} -eq 3 ]; then cp "${effects[2]}" "$bed"; else "${SOXQ[@]}" -m "${effects[@]}" -e floating-point -b 32 "$bed"; fi
    for entry in "${lines[@]}"; do
      IFS='|' read -r file at text length <<<"$entry"
      printf '%s\t%s\t%s\t%s\t%s\n' "$text" "$at" "$length" "$(rms_db "$file" "$at" "$length")" "$(rms_db "$bed" "$at" "$length")"
    done
  )
  while IFS=$'\t' read -r text at length line_db bed_db; do
    margin=$(awk -v l="$line_db" -v b="$bed_db" 'BEGIN{ if (b == "-inf" || b == "") print "inf"; else printf "%.1f", l - b }')
    printf '| %s | %s | %s | %.2f | %s | %s | %s |\n' "${rel%.recipe}" "$text" "$at" "$length" "$line_db" "$bed_db" "$margin"
    if [ "$margin" != inf ] && awk -v m="$margin" -v min=$MIN_MARGIN_DB 'BEGIN{exit !(m < min)}'; then
      echo "${rel%.recipe}: \"$text\" only $margin dB above the effects under it (at least $MIN_MARGIN_DB)" >&2
      bad=$((bad + 1))
    fi
  done <<<"$result"
done < <(find "$ART_DIR/sound" -name '*.recipe' -print0 | sort -z)
[ $check = 1 ] && [ $bad -gt 0 ] && exit 1
exit 0
