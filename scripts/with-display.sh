#!/usr/bin/env bash
# Runs a command on a virtual X display of its own with a window manager
# (scripts/x-display.sh):
#   bash scripts/with-display.sh CMD [ARGS...]
# The screen is 1280 x 1024 at 24 bits; TESSARO_SCREEN (WIDTHxHEIGHTxDEPTH)
# asks for another.
# The display and the window manager end with the command; its status is the
# command's.
set -euo pipefail
# shellcheck source=x-display.sh
source "$(dirname "$0")/x-display.sh"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tessaro-display.XXXXXX")
cleanup() {
    x_display_stop
    rm -rf "$tmp"
}
trap cleanup EXIT

if ! x_display_start "$tmp" "${TESSARO_SCREEN:-1280x1024x24}"; then
    echo "with-display: no X display with a window manager could be started" >&2
    cat "$tmp/xvfb.log" "$tmp/openbox.log" >&2 || true
    exit 1
fi

"$@"
