#!/usr/bin/env bash
# The recogniser's report: every page's narration in both voices heard by
# pocketsphinx with its US English model, against the page's text: the word
# error rate per page and voice, the words missed most often and how often
# each key word was heard.
#   recognition_report.sh [--check]
# With --check it fails when a voice's rate is above its limit below or a key
# word is heard in fewer than 3 of 4 of its places.
# Needs RECOGNITION_REPORT, ART_DIR, ASSETS_DIR and WORK_DIR in the environment.
set -euo pipefail
limits=()
# 5 points under the rates an outside listening test measured (26.2 % and 40.2 %).
[ "${1:-}" = --check ] && limits=(--max-wer male 21.2 --max-wer female 35.2)
command -v pocketsphinx_continuous >/dev/null || { echo "recognition_report.sh: pocketsphinx_continuous is not installed (Debian: pocketsphinx, pocketsphinx-en-us)" >&2; exit 1; }
base="$WORK_DIR/recognition"
rm -rf "$base"
mkdir -p "$base"
manifest="$base/manifest.tsv"
: >"$manifest"
parallel=${JOBS:-$(nproc 2>/dev/null || echo 2)}
# Each job's status is read by its pid at the end: a job that ends between
# two looks at the running ones is never seen by `wait -n`.
pids=()
names=()
for i in 1 2 3 4 5 6 7 8 9 10; do
  for voice in male female; do
    sound="$ASSETS_DIR/sound/Page$i.mp3"
    [ $voice = female ] && sound="$ASSETS_DIR/sound/Page${i}_female.mp3"
    heard="$base/Page$i.$voice.txt"
    printf 'Page%s\t%s\t%s\t%s\n' "$i" "$voice" "$ART_DIR/story/Page$i.txt" "$heard" >>"$manifest"
    (
      wav="$base/Page$i.$voice.wav"
      # The model is made for 16 kHz mono.
      sox -R -V1 "$sound" -r 16000 -c 1 -b 16 -e signed-integer "$wav"
      pocketsphinx_continuous -infile "$wav" -logfn /dev/null >"$heard" 2>/dev/null
      rm -f "$wav"
    ) &
    pids+=($!)
    names+=("Page$i $voice")
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
      wait -n || true
    done
  done
done
failed=0
for k in "${!pids[@]}"; do
  wait "${pids[$k]}" || { echo "recognition_report.sh: ${names[$k]} could not be converted or heard" >&2; failed=1; }
done
[ $failed = 0 ] || exit 1
"$RECOGNITION_REPORT" "$manifest" "${limits[@]}"
