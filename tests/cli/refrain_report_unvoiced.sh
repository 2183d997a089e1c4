#!/usr/bin/env bash
# tools/content/refrain_report.sh with stand-ins for sox and the pitch
# tracker: a cut with no voiced frame (a median of 0 Hz) fails the report and
# is named, instead of an interval of -inf or awk's division by zero; with
# both cuts voiced the interval is printed.
set -u
. "$(dirname "$0")/../support/cli.sh"
root="$(cd "$(dirname "$0")/../.." && pwd)"

stub_sox "$out/bin"
cat >"$out/bin/soxi" <<'STUB'
#!/bin/sh
echo 30.0
STUB
cat >"$out/bin/pitch" <<'STUB'
#!/bin/sh
case "$1" in *"$UNVOICED"*) echo "0.0 0 100 $1" ;; *.refrain.wav) echo "220.0 80 100 $1" ;; *) echo "110.0 80 100 $1" ;; esac
STUB
chmod +x "$out/bin/"*

run() { # UNVOICED
  UNVOICED=$1 PATH="$out/bin:$PATH" PITCH="$out/bin/pitch" ASSETS_DIR="$root/assets" WORK_DIR="$out/work" \
    bash "$root/tools/content/refrain_report.sh" >"$out/stdout" 2>"$out/stderr"
}
for cut in female.refrain male.rest; do
  run "$cut" && fail "an unvoiced $cut passed: $(tail -2 "$out/stdout")"
  grep -qF "no voiced frames in $out/work/refrain/$cut.wav" "$out/stderr" \
    || fail "an unvoiced $cut was not named: $(head -3 "$out/stderr")"
  grep -q 'inf' "$out/stdout" && fail "an unvoiced $cut printed an interval: $(grep inf "$out/stdout")"
done
run nothing || fail "both voiced, yet the report failed: $(head -3 "$out/stderr")"
grep -qF '| female | 220.0 | 110.0 | +12.0 |' "$out/stdout" || fail "no interval: $(tail -3 "$out/stdout")"
exit 0
