#!/usr/bin/env bash
# tools/content/recognition_report.sh with stand-ins for sox, the recogniser
# and the report: a page the recogniser fails on (the last of the 20 jobs,
# four at a time; the first, one at a time) fails the run and is named, and
# the report (which would count every word of it missed) does not run; with
# none failing the report runs. Calibrated, a second pass hears every page
# with the model's initial cepstral mean set to the voice's mean from the
# first pass's logs, and a log without one fails the run, named.
set -u
. "$(dirname "$0")/../support/cli.sh"
script="$(cd "$(dirname "$0")/../.." && pwd)/tools/content/recognition_report.sh"

stub_sox "$out/bin"
cat >"$out/bin/pocketsphinx_continuous" <<'STUB'
#!/bin/sh
case "$2" in *"$FAIL_ON"*) exit 3 ;; esac
# The live mean the recogniser logs, 10 higher on the male pages.
case "$2" in *.male.*) c0=50 ;; *) c0=40 ;; esac
[ -n "${NO_MEAN:-}" ] || echo "INFO: cmn_live.c(138): Update to   < $c0 1 2 3 4 5 6 7 8 9 10 11 12 >" >"$4"
case "${6:-}" in */model.male) grep -h '^-cmninit' "$6/feat.params" ;; esac
echo once upon a time
STUB
mkdir -p "$out/model"
printf -- '-lowerf 130\n-cmninit 41.00,-5.29,-0.12,5.09,2.48,-4.07,-1.37,-1.78,-5.08,-2.05,-6.45,-1.42,1.17\n' >"$out/model/feat.params"
echo model >"$out/model/means"
cat >"$out/bin/report" <<'STUB'
#!/bin/sh
echo the report ran
STUB
chmod +x "$out/bin/"*

run() { # FAIL_ON JOBS [ARGUMENTS]
  FAIL_ON=$1 JOBS=$2 PATH="$out/bin:$PATH" RECOGNITION_REPORT="$out/bin/report" MODEL_DIR="$out/model" \
    ART_DIR="$out/art" ASSETS_DIR="$out/assets" WORK_DIR="$out/work" \
    bash "$script" "${@:3}" >"$out/stdout" 2>"$out/stderr"
}
for case in "Page10.female|Page10 female|4" "Page1.male|Page1 male|1"; do
  IFS='|' read -r file name jobs <<<"$case"
  run "$file" "$jobs" && fail "a failed $name passed with $jobs at a time"
  grep -qF "$name could not be" "$out/stderr" || fail "a failed $name was not named: $(head -3 "$out/stderr")"
  grep -q 'the report ran' "$out/stdout" && fail "the report ran over a failed $name"
done
run nothing 4 || fail "no failure, yet the run failed: $(head -3 "$out/stderr")"
grep -q 'the report ran' "$out/stdout" || fail "no failure, yet the report did not run"

run nothing 4 --calibrated || fail "calibrated, the run failed: $(head -3 "$out/stderr")"
[ "$(grep -c 'the report ran' "$out/stdout")" = 2 ] || fail "calibrated, the report did not run twice"
[ "$(cat "$out/work/recognition/calibrated/"Page*.male.txt | grep -c '^-cmninit 50.00,1.00,2.00,3.00,4.00,5.00,6.00,7.00,8.00,9.00,10.00,11.00,12.00$')" = 10 ] ||
  fail "the male pages were not heard from the male mean: $(head -3 "$out/work/recognition/calibrated/Page1.male.txt")"
[ -e "$out/work/recognition/model.male/means" ] || fail "the calibrated model has not the model's other files"
NO_MEAN=1 run nothing 4 --calibrated && fail "calibrated without a mean in the logs, the run passed"
grep -q 'no cepstral mean' "$out/stderr" || fail "a missing mean was not said: $(head -3 "$out/stderr")"
exit 0
