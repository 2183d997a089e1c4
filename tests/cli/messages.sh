#!/usr/bin/env bash
# What tandrel says and how it exits: a table of command lines with their
# exit code (0 done, 1 failure at run time, 2 bad command line) and a piece
# of the one-line message on standard error; a second start on a storage
# folder in use is refused and leaves the first one's files alone.
set -u
. "$(dirname "$0")/../support/cli.sh"

mkdir -p "$out/empty-install"
touch "$out/a-file"
# code | message on stderr (grep -E) | arguments (word-split)
cases=(
  "0||--version"
  "0||--help"
  "2|unknown option '--bogus'|--bogus"
  "2|invalid --size|--size 10x10"
  "2|needs a value|--storage"
  "2|invalid --renderer 'vulkan'|--renderer vulkan"
  "0||--headless --frames 2 --renderer software --storage $out/s3 --screenshot $out/software.png"
  "1|cannot make the storage folder $out/a-file|--headless --frames 1 --storage $out/a-file"
  "1|cannot make the storage folder $out/a-file/sub|--headless --frames 1 --storage $out/a-file/sub"
  "1|cannot write the screenshot $out/a-file/x.png|--headless --frames 2 --storage $out/s1 --screenshot $out/a-file/x.png"
  "0||--headless --frames 2 --storage $out/s2 --screenshot $out/ok.png"
)
for c in "${cases[@]}"; do
  IFS='|' read -r code message args <<<"$c"
  # shellcheck disable=SC2086
  "$app" $args >"$out/stdout" 2>"$out/stderr"
  rc=$?
  [ "$rc" -eq "$code" ] || fail "'$args' exited with $rc, not $code: $(head -3 "$out/stderr")"
  if [ -n "$message" ]; then
    grep -qF -- "$message" "$out/stderr" || fail "'$args' did not say '$message' but: $(head -3 "$out/stderr")"
    grep -q '^tandrel: ' "$out/stderr" || fail "'$args': the message does not say who speaks"
  fi
done
[ -f "$out/ok.png" ] && [ -f "$out/software.png" ] || fail "no screenshot where it could be written"
grep -qE '^tandrel [0-9]+\.[0-9]+' <("$app" --version) || fail "--version does not say the version"
[ "$("$app" --bogus 2>&1 | wc -l)" = 1 ] || fail "a bad option says more than its one line: $("$app" --bogus 2>&1 | head -3)"
"$app" --bogus 2>&1 | grep -q 'try --help' || fail "a bad option does not point to --help"

# No display and no --headless: one line at once, and the storage folder is not taken.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$app" --storage "$out/nodisplay" >"$out/stdout" 2>"$out/stderr"
rc=$?
[ "$rc" = 1 ] || fail "without a display the app exited with $rc, not 1"
[ "$(wc -l <"$out/stderr")" = 1 ] && grep -q 'no display.*--headless' "$out/stderr" ||
  fail "without a display it said: $(head -3 "$out/stderr")"
[ ! -e "$out/nodisplay" ] || fail "without a display the storage folder was made"

# Keys a child may press: Escape goes home from a page and does nothing on
# the cover; Ctrl+Q ends the app (nothing after it happens).
keys() { # storage, input steps -> the run's exit code; its tree in $out/$1.json
  "$app" --headless --frames 900 --storage "$out/$1" --input "$2" --tree "$out/$1.json" 2>/dev/null
}
keys esc-cover 24:key@Escape,48:key@Escape || fail "Escape on the cover ended the app"
grep -q '"name": "coverView"' "$out/esc-cover.json" || fail "Escape on the cover left it"
keys esc-page 24:tap@btnListenAndPlay,120:key@Escape || fail "Escape on a page ended the app"
grep -q '"name": "coverView"' "$out/esc-page.json" && ! grep -q '"name": "pageView"' "$out/esc-page.json" ||
  fail "Escape on a page did not go to the cover"
keys quit 24:tap@btnListenAndPlay,30:key@Ctrl+Q || fail "Ctrl+Q did not end the app cleanly"
grep -q 'was opened' "$out/quit/analytics.log" && fail "the app went on after Ctrl+Q"

for word in --size --renderer --fullscreen --headless --frames --screenshot --storage --setting --input --monkey --seed --version --help F11 Escape Ctrl+Q TANDREL_LOG; do
  "$app" --help | grep -q -- "$word" || fail "--help does not mention $word"
done

# F11 makes the window fullscreen (headless: the screen is 1920x1080); the stage is shown scaled.
"$app" --headless --frames 4 --storage "$out/s4" --input 2:key@F11 --screenshot "$out/full.png" || fail "F11 run failed"
dims=$(od -An -tu1 -j16 -N8 "$out/full.png" | awk '{print $3*256+$4 "x" $7*256+$8}')
[ "$dims" = "1920x1080" ] || fail "after F11 the frame is $dims, not the screen's 1920x1080"

# An install folder without assets/.
TANDREL_INSTALL_DIR="$out/empty-install" "$app" --headless --frames 1 --storage "$out/s3" 2>"$out/stderr"
rc=$?
[ "$rc" -eq 1 ] || fail "an install folder without assets exited with $rc"
grep -qF "no assets/ in the install folder $out/empty-install" "$out/stderr" || fail "no message for the missing assets: $(cat "$out/stderr")"

# A second start while one runs on the same storage folder is refused; the
# first one's settings stay as they were. (flock holds the folder's lock the
# way a running tandrel does, while the second start runs.)
store=$out/shared
"$app" --headless --storage "$store" --frames 2 || fail "first start failed"
cp "$store/Config.xml" "$out/before.xml"
flock "$store/instance.lock" "$app" --headless --storage "$store" --frames 2 2>"$out/stderr"
rc=$?
[ "$rc" -eq 1 ] || fail "a second start on a folder in use exited with $rc"
grep -qF "the storage folder $store is in use by another running Tandrel" "$out/stderr" || fail "no message for the folder in use: $(cat "$out/stderr")"
cmp -s "$store/Config.xml" "$out/before.xml" || fail "the refused start touched Config.xml"
# Once the first has ended, the folder is free again.
"$app" --headless --storage "$store" --frames 2 || fail "the folder stayed locked after the first run ended"
echo "message checks passed"
