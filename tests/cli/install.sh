#!/usr/bin/env bash
# `cmake --install` into a fresh prefix gives a program that finds its assets
# there, a valid .desktop entry, hicolor icons of every size, valid AppStream
# metainfo and a man page.
set -u
. "$(dirname "$0")/../support/cli.sh"
build=${TANDREL_BUILD_DIR:?}
prefix=$out/prefix
id=org.tandrel.Tandrel

cmake --install "$build" --prefix "$prefix" >"$out/install.log" 2>&1 || fail "install failed: $(tail -5 "$out/install.log")"
[ -x "$prefix/bin/tandrel" ] || fail "no program in bin/"
[ -d "$prefix/share/tandrel/assets/images" ] || fail "no assets in share/tandrel"
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the .desktop entry is not valid"
grep -qx 'Categories=Education;Game;KidsGame;' "$prefix/share/applications/$id.desktop" || fail "wrong categories"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the entry names another icon"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" >"$out/as.log" 2>&1 \
    || fail "metainfo not valid: $(cat "$out/as.log")"
grep -q '<screenshot type="default">' "$prefix/share/metainfo/$id.metainfo.xml" || fail "no screenshot in the metainfo"
for size in 16 22 24 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$png" ] || fail "no ${size}px icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}px icon is $dims"
done
man_page=$prefix/share/man/man6/tandrel.6
[ -f "$man_page" ] || fail "no man page"
# Every option --help lists is in the man page too (hyphens written \- there).
for option in $("$prefix/bin/tandrel" --help | grep -oE '^  --[a-z-]+'); do
    grep -qF -- "$(printf '%s' "$option" | sed 's/-/\\-/g')" "$man_page" || fail "the man page lacks $option"
done

# The installed program runs from anywhere and finds its assets beside itself.
(cd "$out" && env -u TANDREL_INSTALL_DIR "$prefix/bin/tandrel" --headless --frames 2 --storage "$out/store") \
    || fail "the installed program did not run"
"$prefix/bin/tandrel" --version | grep -q '^tandrel ' || fail "the installed program has no --version"
echo "install checks passed"
