#!/usr/bin/env bash
# Renders one sound recipe to an MP3.
#   render_sound.sh <recipe> <out.mp3>
# Needs SPEAK, MP3ENCODE (and COMPOSE_MUSIC for music), ART_DIR and WORK_DIR
# in the environment; the content target of tools/CMakeLists.txt sets them.
set -euo pipefail
recipe=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
name=$(basename "$recipe" .recipe | tr -c 'A-Za-z0-9_+\n-' '_')
WORK="$WORK_DIR/$(basename "$(dirname "$recipe")")-$name"
[ -n "${KEEP_WORK:-}" ] || rm -rf "$WORK"
mkdir -p "$WORK" "$(dirname "$out")"
# shellcheck source=sound_lib.sh
source "$here/sound_lib.sh"
# shellcheck disable=SC1090
source "$recipe"
render "$out"
[ -n "${KEEP_WORK:-}" ] || rm -rf "$WORK"
