#!/usr/bin/env bash
# Every packaged clip and preview passes the clip checker, with the objects and
# frames that the page scripts and taps use (art/checks/*.require) for every
# page whose art exists; tools/page_check names the pages still pending.
set -euo pipefail
root=${TANDREL_SOURCE_DIR:?}
check=${TANDREL_BUILD_DIR:?}/tools/clip_check/clip_check
args=()
for table in "$root"/art/checks/*.require; do
  page=$(basename "$table" .require)
  if [[ -d "$root/assets/images/clips/$page" ]]; then args+=(--require "$table"); fi
done
"$check" "${args[@]}" "$root/assets/images/clips" "$root/art/previews"
