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

wm_ready() { LC_ALL=C xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; }
display_answers() { LC_ALL=C xprop -root > /dev/null 2>&1; }

# Starts Xvfb on a free display and openbox on it; false, with both ended,
# when either does not come up (two servers starting at the same moment can
# race for a display number).
start_display() {
    : > "$tmp/display"
    exec {fd}> "$tmp/display"
    Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >> "$tmp/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec {fd}>&-
    if wait_for grep -q '[0-9]' "$tmp/display"; then
        export DISPLAY=:$(tr -dc '0-9' < "$tmp/display")
        if wait_for display_answers; then
            openbox --sm-disable >> "$tmp/openbox.log" 2>&1 &
            wm_pid=$!
            wait_for wm_ready && return 0
        fi
    fi
    [ -z "$wm_pid" ] || kill "$wm_pid" 2> /dev/null || true
    kill "$xvfb_pid" 2> /dev/null || true
    wait "$xvfb_pid" 2> /dev/null || true
    wm_pid=
    xvfb_pid=
    return 1
}

for attempt in 1 2 3; do
    start_display && break
    if [ "$attempt" -eq 3 ]; then
        echo "with-display: no X display with a window manager could be started" >&2
        cat "$tmp/xvfb.log" "$tmp/openbox.log" >&2 || true
        exit 1
    fi
done

"$@"
