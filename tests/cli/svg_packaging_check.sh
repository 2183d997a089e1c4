#!/usr/bin/env bash
# The packaging tool refuses SVGs with what makes librsvg abort or leak
# (entity declarations, enormous font sizes) and packages ordinary ones.
set -euo pipefail
root=${TANDREL_SOURCE_DIR:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

package() { # svg text -> the tool's exit code; its messages in $work/err
  rm -rf "$work/tree" && mkdir -p "$work/tree/art/pictures" "$work/tree/art/clips"
  echo '{"pictures": {}}' >"$work/tree/art/registry.json"
  printf '%s' "$1" >"$work/tree/art/pictures/p.svg"
  python3 "$root/tools/art/package.py" "$work/tree" >/dev/null 2>"$work/err" && return 0 || return $?
}

head='<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">'
refused=(
  "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a \"x\">]>$head<text>&a;</text></svg>"
  "$head<text font-size=\"4e6\">A</text></svg>"
  "$head<text style=\"fill:red; font-size: 5000px\">A</text></svg>"
  "$head<text font-size=\"huge\">A</text></svg>"
)
for svg in "${refused[@]}"; do
  if package "$svg"; then echo "packaged: $svg"; exit 1; fi
  grep -q 'p.svg:' "$work/err" || { echo "no reason given for: $svg"; cat "$work/err"; exit 1; }
done
package "$head<text font-size=\"40.5\" style=\"font-size:12px\">A</text></svg>" || { cat "$work/err"; exit 1; }
test -f "$work/tree/assets/images/pictures/p.svg"
echo "ok"
