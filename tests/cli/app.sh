#!/usr/bin/env bash
# tandrel starts as the app: writes Config.xml on the first start and reads
# it on the next, logs the start-up analytics locally, exits on the Back
# key, in a window as headless; settings with a bad form exit with 2.
set -u
. "$(dirname "$0")/../support/cli.sh"

store=$out/store
"$app" --headless --storage "$store" --frames 30 || fail "first start failed"
[ -f "$store/Config.xml" ] || fail "no Config.xml after the first start"
grep -q '<MusicEnabled>true</MusicEnabled>' "$store/Config.xml" || fail "Config.xml lacks the defaults"
grep -qP '\tFlurry\tlogEvent\tStart app$' "$store/analytics.log" || fail "no 'Start app' in the analytics log"
grep -qP '\tGoogle Analytics\tevent\tApp\tEvent\tStartup\t1$' "$store/analytics.log" || fail "no start-up GA event"

# The next start reads the file and leaves it as it is; a damaged one is kept aside.
sed -i 's|<MaleVoice>false</MaleVoice>|<MaleVoice>TRUE</MaleVoice>|' "$store/Config.xml"
cp "$store/Config.xml" "$out/before.xml"
"$app" --headless --storage "$store" --frames 30 || fail "second start failed"
cmp -s "$store/Config.xml" "$out/before.xml" || fail "the second start rewrote Config.xml"
echo '<Settings><MaleVoice>true</Male' > "$store/Config.xml"
"$app" --headless --storage "$store" --frames 30 || fail "start with a damaged file failed"
grep -q 'true</Male$' "$store/Config.xml.damaged-1" || fail "the damaged file was not kept aside"
grep -q '<MaleVoice>false</MaleVoice>' "$store/Config.xml" || fail "no fresh file after a damaged one"

# Back exits at once, long before the frame limit; in a window too.
TANDREL_LOG=1 "$app" --headless --storage "$store" --frames 100000 --input 24:minimize,30:restore,33:blur,34:focus,36:back 2>"$out/log" \
    || fail "headless run with Back failed"
grep -q 'exit requested at frame 36' "$out/log" || fail "Back did not exit at once: $(tail -3 "$out/log")"
# The window's GL driver is unloaded before a sanitizer's leak check, so what it
# keeps cannot be told from a leak; the headless runs above check for leaks.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" TANDREL_LOG=1 timeout 60 "$app" --storage "$out/window" --frames 100000 --input 12:back 2>"$out/wlog" \
    || fail "window run with Back failed: $(tail -3 "$out/wlog")"
grep -q 'exit requested at frame 12' "$out/wlog" || fail "Back did not exit the window"
[ -f "$out/window/Config.xml" ] || fail "the window run wrote no Config.xml"

for bad in "--setting GOOGLE_ANALYTICS=UA-1-2" "--setting NO_SUCH_KEY=1" "--setting =x" "--input 12:jump"; do
  # shellcheck disable=SC2086
  "$app" --headless --storage "$out/bad" $bad >/dev/null 2>"$out/err"
  rc=$?
  [ "$rc" -eq 2 ] || fail "'$bad' gave exit code $rc, not 2"
  [ -s "$out/err" ] || fail "'$bad' printed no message"
done
TANDREL_FLURRY_KEY_GOOGLE=ENVKEY00000000000000 "$app" --headless --storage "$out/env" --frames 2 \
    --setting WEB_SERVICE_URL=http://127.0.0.1:9/app/api/ || fail "run with settings failed"
echo "app checks passed"
