#!/usr/bin/env bash
# The whole check, from a fresh clone: installs what is missing, builds the
# native, sanitizer and Windows trees, and runs every test (the Windows ones
# under Wine, inside a virtual X display).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/check-sources.sh

jobs=$(nproc)

for preset in native native-asan windows; do
    echo "== build: $preset"
    cmake --preset "$preset" -DTESSARO_WERROR=ON > /dev/null
    cmake --build --preset "$preset" -j "$jobs"
done

echo "== sprite sheets"
bash scripts/check-sprites.sh

echo "== tests: native"
ctest --preset native -j "$jobs"
echo "== tests: native-asan"
ctest --preset native-asan -j "$jobs"

echo "== tests: windows (Wine)"
# The Japanese Wine prefix, made once here (the tests copy it) so that a
# missing locale is reported before any test starts; the tests run on one
# virtual display with a window manager (scripts/x-display.sh).
(source scripts/wine-env.sh > /dev/null && bash scripts/with-display.sh ctest --preset windows -j "$jobs")
