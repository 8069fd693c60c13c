#!/usr/bin/env bash
# The committed sprite sheets and the program icon must be exactly what the
# generator draws.
# Run after the native build: build/native/Tools/make-sprites must exist.
set -euo pipefail
cd "$(dirname "$0")/.."

gen=build/native/Tools/make-sprites
if [ ! -x "$gen" ]; then
    echo "error: $gen is missing; build the native tree first (cmake --build --preset native)" >&2
    exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$gen" "$out"
status=0
for name in board.bmp dice.bmp icons.bmp pieces.bmp tessaro.ico; do
    if [ ! -f "$out/$name" ]; then
        echo "error: Tools/make-sprites did not write $name" >&2
        status=1
    elif ! cmp -s "$out/$name" "Bin/Win32/Resources/$name"; then
        echo "error: Bin/Win32/Resources/$name differs from what Tools/make-sprites draws;" \
             "regenerate it with: $gen Bin/Win32/Resources" >&2
        status=1
    fi
done
exit $status
