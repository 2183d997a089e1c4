#!/usr/bin/env bash
# Runs one fuzz target over its seeds and what earlier runs found.
# Usage: fuzz/run.sh TARGET SECONDS [BUILD_DIR]   (BUILD_DIR: build-clang)
#   targets: clip_document settings persistent_store deployment_settings
#            page_text mp3 png
# The build must be the clang one with -DTANDREL_FUZZ=ON. The corpus grows in
# BUILD_DIR/fuzz/corpus/TARGET; a crashing input is kept in
# BUILD_DIR/fuzz/artifacts/TARGET/ and the run fails. The last line gives the
# figures: executions, coverage (cov: edges, ft: features), corpus size.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=${1:?target}
seconds=${2:?seconds}
build=${3:-$root/build-clang}
fuzzer=$build/fuzz/fuzz_$name
[ -x "$fuzzer" ] || { echo "fuzz: no $fuzzer (configure with clang and -DTANDREL_FUZZ=ON)" >&2; exit 2; }

seeds=() dict= extra=()
case $name in
  # Building a damaged clip says each fault on standard error: not shown (crash reports still are).
  clip_document) seeds=(art/clips tests/fixtures/clips) dict=clip extra=(-close_fd_mask=2) ;;
  settings) seeds=(fuzz/corpus/settings) dict=xml ;;
  persistent_store) seeds=(fuzz/corpus/persistent_store) dict=json ;;
  deployment_settings) seeds=(assets/data/deployment.json) dict=deployment ;;
  page_text) seeds=(assets/data/text) dict=page_text ;;
  mp3) seeds=(assets/sound) dict=mp3 extra=(-max_len=65536) ;;
  png) seeds=(fuzz/corpus/png) dict=png extra=(-rss_limit_mb=4096) ;;
  *) echo "fuzz: unknown target $name" >&2; exit 2 ;;
esac

corpus=$build/fuzz/corpus/$name
seedDir=$build/fuzz/seeds/$name
artifacts=$build/fuzz/artifacts/$name
rm -rf "$seedDir" && mkdir -p "$corpus" "$seedDir" "$artifacts"
for s in "${seeds[@]}"; do
  # Small files only: big recordings would only slow every execution down.
  find "$root/$s" -type f -size -64k \( -name '*.json' -o -name '*.xml' -o -name '*.mp3' -o -name '*.png' \) \
    -exec cp -t "$seedDir" {} + 2>/dev/null || true
done

log=$build/fuzz/$name.log
# Headers may ask for pictures up to 4096 pixels a side (64 MB, allowed): a
# small quarantine keeps the sanitizer from holding on to many of them.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=32"
set +e
"$fuzzer" "$corpus" "$seedDir" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -dict="$root/fuzz/dict/$dict.dict" -artifact_prefix="$artifacts/" "${extra[@]}" >"$log" 2>&1
rc=$?
set -e
grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE)' "$log" | tail -1
grep -E '^stat::number_of_executed_units' "$log" || true
if [ $rc -ne 0 ]; then
  echo "fuzz: $name failed (exit $rc); input kept in $artifacts/" >&2
  tail -40 "$log" >&2
fi
exit $rc
