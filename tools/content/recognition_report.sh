#!/usr/bin/env bash
# The recogniser's report: every page's narration in both voices heard by
# pocketsphinx with its US English model, against the page's text: the word
# error rate per page and voice, the words missed most often and how often
# each key word was heard.
#   recognition_report.sh [--check] [--calibrated]
# With --check it fails when a voice's rate is above its limit below or a key
# word is heard in fewer than 3 of 4 of its places.
# With --calibrated a second report follows, the recogniser calibrated to each
# voice: its initial cepstral mean (where it starts each file before it has
# adapted to the speaker) set to that voice's own mean over its ten pages, as
# the first pass ended them. The first report, the recogniser as it comes,
# is the one --check judges.
# Needs RECOGNITION_REPORT, ART_DIR, ASSETS_DIR and WORK_DIR in the environment;
# MODEL_DIR is the acoustic model (Debian's by default).
set -euo pipefail
check=0
calibrated=0
for arg in "$@"; do
  case "$arg" in
    --check) check=1 ;;
    --calibrated) calibrated=1 ;;
    *) echo "recognition_report.sh: unknown argument $arg" >&2; exit 2 ;;
  esac
done
limits=()
# 5 points under the rates an outside listening test measured (26.2 % and 40.2 %).
[ $check = 1 ] && limits=(--max-wer male 21.2 --max-wer female 35.2)
command -v pocketsphinx_continuous >/dev/null || { echo "recognition_report.sh: pocketsphinx_continuous is not installed (Debian: pocketsphinx, pocketsphinx-en-us)" >&2; exit 1; }
model=${MODEL_DIR:-/usr/share/pocketsphinx/model/en-us/en-us}
base="$WORK_DIR/recognition"
rm -rf "$base"
mkdir -p "$base"
parallel=${JOBS:-$(nproc 2>/dev/null || echo 2)}

# hear <pass>: every page in both voices heard, the words in
# $base/<pass>/Page<i>.<voice>.txt, the recogniser's log beside them and a
# manifest for the report. A voice's model is $base/model.<voice> if there
# is one. Each job's status is read by its pid at the end: a job that ends
# between two looks at the running ones is never seen by `wait -n`.
hear() {
  local pass=$1 dir="$base/$1" pids=() names=() failed=0
  mkdir -p "$dir" && : >"$dir/manifest.tsv" || return 1
  for i in 1 2 3 4 5 6 7 8 9 10; do
    for voice in male female; do
      local sound="$ASSETS_DIR/sound/Page$i.mp3"
      [ $voice = female ] && sound="$ASSETS_DIR/sound/Page${i}_female.mp3"
      local heard="$dir/Page$i.$voice.txt"
      local hmm=()
      [ -d "$base/model.$voice" ] && hmm=(-hmm "$base/model.$voice")
      printf 'Page%s\t%s\t%s\t%s\n' "$i" "$voice" "$ART_DIR/story/Page$i.txt" "$heard" >>"$dir/manifest.tsv"
      (
        wav="$dir/Page$i.$voice.wav"
        # The model is made for 16 kHz mono.
        # Called as `hear ... || exit 1`, the function runs without set -e:
        # the job's status is said explicitly.
        sox -R -V1 "$sound" -r 16000 -c 1 -b 16 -e signed-integer "$wav" &&
          pocketsphinx_continuous -infile "$wav" -logfn "$dir/Page$i.$voice.log" "${hmm[@]}" >"$heard" 2>/dev/null
        heard_status=$?
        rm -f "$wav"
        exit $heard_status
      ) &
      pids+=($!)
      names+=("Page$i $voice")
      while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
        wait -n || true
      done
    done
  done
  for k in "${!pids[@]}"; do
    wait "${pids[$k]}" || { echo "recognition_report.sh: ${names[$k]} could not be converted or heard" >&2; failed=1; }
  done
  return $failed
}

hear plain || exit 1
status=0
"$RECOGNITION_REPORT" "$base/plain/manifest.tsv" "${limits[@]}" || status=$?
[ $calibrated = 1 ] || exit $status

# The recogniser logs its live cepstral mean as "Update to < c0 ... c12 >";
# a voice's mean is the average of the last one of each of its pages.
for voice in male female; do
  mean=$(for f in "$base/plain"/Page*."$voice".log; do grep -h 'Update to' "$f" | tail -1; done |
    awk -F'[<>]' '{ n++; k = split($2, c, " "); for (j = 1; j <= k; j++) s[j] += c[j] }
      END { if (n < 10 || k != 13) exit 1; for (j = 1; j <= k; j++) printf "%s%.2f", (j > 1 ? "," : ""), s[j] / n }') ||
    { echo "recognition_report.sh: the recogniser's logs give no cepstral mean for every $voice page; no calibrated report" >&2; exit 1; }
  mkdir -p "$base/model.$voice"
  for f in "$model"/*; do
    [ "$(basename "$f")" = feat.params ] || ln -s "$f" "$base/model.$voice/"
  done
  grep -q '^-cmninit ' "$model/feat.params" || { echo "recognition_report.sh: $model/feat.params sets no -cmninit" >&2; exit 1; }
  sed "s/^-cmninit .*/-cmninit $mean/" "$model/feat.params" >"$base/model.$voice/feat.params"
  echo "$voice: initial cepstral mean $(grep '^-cmninit ' "$model/feat.params" | cut -d' ' -f2) -> $mean" >>"$base/calibration.txt"
done
hear calibrated || exit 1
printf '\n## Calibrated: the recogniser starting each file from the voice'"'"'s own cepstral mean\n\n'
cat "$base/calibration.txt"
echo
"$RECOGNITION_REPORT" "$base/calibrated/manifest.tsv" || exit 1
exit $status
