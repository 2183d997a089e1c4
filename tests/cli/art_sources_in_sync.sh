#!/usr/bin/env bash
# The generated art sources and the packaged picture tree match their programs.
set -euo pipefail
root=${TANDREL_SOURCE_DIR:?}
python3 "$root/tools/art/generate.py" --check "$root"
python3 "$root/tools/art/package.py" --check "$root"
