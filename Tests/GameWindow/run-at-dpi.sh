#!/usr/bin/env bash
# Runs a Windows test program at a screen density: in a fresh copy of the
# project's Wine prefix whose LogPixels (the density Wine reads first, per
# user) is DPI, on a display of its own large enough for a window scaled to
# 200 %. The program learns the density it was given from
# TESSARO_EXPECTED_DPI.
#   bash run-at-dpi.sh DPI PROGRAM.exe [ARGS...]
set -euo pipefail
dpi=${1:?"usage: run-at-dpi.sh DPI PROGRAM.exe [ARGS...]"}
exe=${2:?"usage: run-at-dpi.sh DPI PROGRAM.exe [ARGS...]"}
shift 2
root=$(cd "$(dirname "$0")/../.." && pwd)

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tessaro-dpi.XXXXXX")
cleanup() {
    # Only the server of this run's own prefix.
    WINEPREFIX=$tmp/prefix wineserver -k 2> /dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

prefix=$(bash "$root/scripts/wine-prefix.sh" --copy "$tmp/prefix")
export WINEPREFIX=$prefix TESSARO_EXPECTED_DPI=$dpi
# The prefix's first program starts its desktop, which must find the display:
# the registry is set on the display too.
set_dpi_and_run() {
    if ! wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        > /dev/null 2>&1; then
        echo "run-at-dpi: cannot set LogPixels in $WINEPREFIX" >&2
        return 1
    fi
    wine "$@"
}
export -f set_dpi_and_run
export dpi
TESSARO_SCREEN=2560x1600x24 bash "$root/scripts/with-display.sh" bash -c 'set_dpi_and_run "$@"' \
    run-at-dpi "$exe" "$@"
