# Sourced, not run: starts a virtual X display with a window manager, the
# world every Wine window of the project runs in. Without a window manager
# every window that is hidden or closed (a message box, a dialog) costs Wine
# a fixed 2 s; with openbox it costs nothing.
#
#   source scripts/x-display.sh
#   x_display_start DIR [SCREEN]   # Xvfb (default 1280x1024x24) and openbox;
#                                  # exports DISPLAY; logs go to DIR
#   x_display_stop                 # ends both, each by its own pid
#
# x_display_start returns non-zero, with nothing left running, when no
# display with a window manager came up in three attempts (two servers
# starting at the same moment can race for a display number); the logs of
# the last attempt are then in DIR/xvfb.log and DIR/openbox.log.

X_DISPLAY_XVFB_PID=
X_DISPLAY_WM_PID=

# Polls a command every 50 ms for up to the given seconds.
x_display_poll() {
    local end=$(($(date +%s%N) + $1 * 1000000000))
    shift
    while true; do
        if "$@"; then return 0; fi
        [ "$(date +%s%N)" -lt "$end" ] || return 1
        sleep 0.05
    done
}

x_display_answers() { LC_ALL=C xprop -root > /dev/null 2>&1; }
x_display_wm_ready() { LC_ALL=C xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; }

# One attempt: Xvfb on a free display (picked by -displayfd), then openbox.
x_display_try() {
    local dir=$1 screen=$2 fd
    : > "$dir/display"
    exec {fd}> "$dir/display"
    Xvfb -displayfd "$fd" -screen 0 "$screen" -nolisten tcp >> "$dir/xvfb.log" 2>&1 &
    X_DISPLAY_XVFB_PID=$!
    exec {fd}>&-
    if x_display_poll 30 grep -q '[0-9]' "$dir/display"; then
        export DISPLAY=:$(tr -dc '0-9' < "$dir/display")
        if x_display_poll 15 x_display_answers; then
            openbox --sm-disable >> "$dir/openbox.log" 2>&1 &
            X_DISPLAY_WM_PID=$!
            x_display_poll 10 x_display_wm_ready && return 0
        fi
    fi
    x_display_stop
    return 1
}

x_display_start() {
    local dir=$1 screen=${2:-1280x1024x24} attempt
    for attempt in 1 2 3; do
        x_display_try "$dir" "$screen" && return 0
        [ "$attempt" -eq 3 ] || echo "x-display: the display did not come up (attempt $attempt); starting another" >&2
    done
    return 1
}

x_display_stop() {
    [ -z "$X_DISPLAY_WM_PID" ] || kill "$X_DISPLAY_WM_PID" 2> /dev/null || true
    if [ -n "$X_DISPLAY_XVFB_PID" ]; then
        kill "$X_DISPLAY_XVFB_PID" 2> /dev/null || true
        wait "$X_DISPLAY_XVFB_PID" 2> /dev/null || true
    fi
    X_DISPLAY_WM_PID=
    X_DISPLAY_XVFB_PID=
}
