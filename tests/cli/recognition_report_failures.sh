#!/usr/bin/env bash
# tools/content/recognition_report.sh with stand-ins for sox, the recogniser
# and the report: a page the recogniser fails on (the last of the 20 jobs,
# four at a time; the first, one at a time) fails the run and is named, and
# the report (which would count every word of it missed) does not run; with
# none failing the report runs.
set -u
. "$(dirname "$0")/../support/cli.sh"
script="$(cd "$(dirname "$0")/../.." && pwd)/tools/content/recognition_report.sh"

stub_sox "$out/bin"
cat >"$out/bin/pocketsphinx_continuous" <<'STUB'
#!/bin/sh
case "$2" in *"$FAIL_ON"*) exit 3 ;; esac
echo once upon a time
STUB
cat >"$out/bin/report" <<'STUB'
#!/bin/sh
echo the report ran
STUB
chmod +x "$out/bin/"*

run() { # FAIL_ON JOBS
  FAIL_ON=$1 JOBS=$2 PATH="$out/bin:$PATH" RECOGNITION_REPORT="$out/bin/report" \
    ART_DIR="$out/art" ASSETS_DIR="$out/assets" WORK_DIR="$out/work" \
    bash "$script" >"$out/stdout" 2>"$out/stderr"
}
for case in "Page10.female|Page10 female|4" "Page1.male|Page1 male|1"; do
  IFS='|' read -r file name jobs <<<"$case"
  run "$file" "$jobs" && fail "a failed $name passed with $jobs at a time"
  grep -qF "$name could not be" "$out/stderr" || fail "a failed $name was not named: $(head -3 "$out/stderr")"
  grep -q 'the report ran' "$out/stdout" && fail "the report ran over a failed $name"
done
run nothing 4 || fail "no failure, yet the run failed: $(head -3 "$out/stderr")"
grep -q 'the report ran' "$out/stdout" || fail "no failure, yet the report did not run"
exit 0
