#!/usr/bin/env bash
# The committed sprite sheets must be exactly what the generator draws.
set -euo pipefail
cd "$(dirname "$0")/.."

gen=build/native/Tools/make-sprites
if [ ! -x "$gen" ]; then
    echo "sprite generator not built yet; skipped"
    exit 0
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$gen" "$out"
status=0
for f in "$out"/*.bmp; do
    name=$(basename "$f")
    if ! cmp -s "$f" "Bin/Win32/Resources/$name"; then
        echo "error: Bin/Win32/Resources/$name differs from what Tools/make-sprites draws" >&2
        status=1
    fi
done
exit $status
