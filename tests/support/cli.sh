# What the command-line checks (tests/cli/*.sh) begin with; a check sources
# it after `set -u`:  . "$(dirname "$0")/../support/cli.sh"
#   app   the program under test (the check's first argument; empty without)
#   out   a fresh folder, removed when the check ends (a check with more to
#         clean up sets its own trap, removing $out too)
#   fail MESSAGE   says what went wrong and ends the check as failed
app=${1-}
out=$(mktemp -d) || { echo "cannot make a temporary folder"; exit 1; }
trap 'rm -rf "$out"' EXIT
fail() { echo "$1"; exit 1; }

# A stand-in for sox in the folder named (put it first on PATH), for checks
# of the content scripts: it writes an empty output file (the argument before
# the effect, trim, or else the last) and does nothing else.
stub_sox() {
  mkdir -p "$1"
  cat >"$1/sox" <<'STUB'
#!/bin/sh
for a; do [ "$a" = trim ] && break; out=$a; done
: >"$out"
STUB
  chmod +x "$1/sox"
}
