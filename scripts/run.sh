#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tandrel. Options go to the app
# (see --help); with no display, pass --headless.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" "$here/build" >&2
exec "$here/build/tandrel" "$@"
