#!/usr/bin/env bash
# Installs the missing packages that the app needs, builds the app alone
# (not the tests or the tools), and starts Tandrel. Options go to the app
# (see --help); with no display, pass --headless.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" --app-only "$here/build" >&2
exec "$here/build/tandrel" "$@"
