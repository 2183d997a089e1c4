#!/usr/bin/env bash
# The monkey from outside: a short run comes home and says its figures, the
# same seed makes the same run, its temporary storage goes, bad command
# lines exit 2, and a run is stopped by SIGTERM like any headless run.
set -u
. "$(dirname "$0")/../support/cli.sh"
mkdir -p "$out/tmp"
export TMPDIR=$out/tmp

for run in 1 2; do
  "$app" --headless --size 800x500 --monkey 150 --seed 9 >"$out/out$run" 2>"$out/err$run" ||
    fail "a monkey run failed: $(head -5 "$out/err$run")"
done
grep -q '^monkey: seed 9, 150 inputs$' "$out/out1" || fail "no seed line: $(cat "$out/out1")"
grep -q '^monkey: 150 inputs, ways home taken 1 ' "$out/out1" || fail "no figures: $(cat "$out/out1")"
grep -q '^monkey: [0-9]* screens: .*cover' "$out/out1" || fail "no screens: $(cat "$out/out1")"
# The wall time is the only figure that may differ.
diff <(sed 's/, in [0-9.]* s$//' "$out/out1") <(sed 's/, in [0-9.]* s$//' "$out/out2") >/dev/null ||
  fail "the same seed made another run: $(diff "$out/out1" "$out/out2")"
[ -z "$(ls -A "$out/tmp")" ] || fail "the monkey's storage was left behind: $(ls "$out/tmp")"

# code | message on stderr | arguments
cases=(
  "2|invalid --monkey '0'|--headless --monkey 0"
  "2|invalid --seed 'x'|--headless --monkey 5 --seed x"
  "2|--monkey runs on virtual time: it needs --headless|--monkey 5"
  "2|--seed is the monkey's|--headless --seed 3"
  "2|takes no --input|--headless --monkey 5 --input 2:back"
  "2|takes no --input|--headless --monkey 5 --frames 10"
)
for c in "${cases[@]}"; do
  IFS='|' read -r code message args <<<"$c"
  # shellcheck disable=SC2086
  "$app" $args >/dev/null 2>"$out/stderr"
  rc=$?
  [ "$rc" -eq "$code" ] || fail "'$args' exited with $rc, not $code"
  grep -qF -- "$message" "$out/stderr" || fail "'$args' did not say '$message' but: $(head -3 "$out/stderr")"
done

# Drawing starts SDL's video, whose signal handlers would swallow SIGTERM.
timeout -k 30 -s TERM 5 "$app" --headless --monkey 1000000 --seed 1 >/dev/null 2>&1
rc=$?
[ "$rc" -eq 124 ] || fail "a monkey run did not stop on SIGTERM (exit $rc)"
echo ok
