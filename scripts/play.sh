#!/usr/bin/env bash
# Builds the native tree and starts a game in the terminal against the
# computer; arguments go to `tessaro play` (see `tessaro play --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset native > /dev/null
cmake --build --preset native --target tessaro -j "$(nproc)" > /dev/null
exec build/native/Bin/Console/tessaro play "$@"
