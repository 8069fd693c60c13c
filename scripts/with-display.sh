#!/usr/bin/env bash
# Runs a command on a virtual X display of its own with a window manager:
#   bash scripts/with-display.sh CMD [ARGS...]
# Without a window manager every window that is hidden or closed (a message
# box, a dialog) costs Wine a fixed 2 s; with openbox it costs nothing. The
# display and the window manager end with the command; its status is the
# command's.
set -euo pipefail

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tessaro-display.XXXXXX")
xvfb_pid=
wm_pid=
cleanup() {
    [ -z "$wm_pid" ] || kill "$wm_pid" 2> /dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2> /dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

# Waits up to 30 s for a command to succeed.
wait_for() {
    local i
    for i in $(seq 300); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    return 1
}

exec {fd}> "$tmp/display"
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp > "$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
exec {fd}>&-
wait_for grep -q '[0-9]' "$tmp/display" || { echo "with-display: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(tr -dc '0-9' < "$tmp/display")

openbox --sm-disable > "$tmp/openbox.log" 2>&1 &
wm_pid=$!
wm_ready() { LC_ALL=C xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; }
wait_for wm_ready || { echo "with-display: openbox did not take the display" >&2; exit 1; }

"$@"
