#!/usr/bin/env bash
# Times the game window's start-up under Wine: from the start of the process
# to its main window being shown, and to the match dialog opening, which the
# program does right after painting the first frame (so the second figure
# bounds the time to the first frame from above). Runs with a prepared Wine
# prefix and a persistent wineserver, on an Xvfb display with openbox, as the
# end-to-end tests do; the first start, which also starts the server, is
# left out of the figures.
#
#   bash scripts/bench-window.sh [RUNS] [EXE]
#
# RUNS defaults to 20; EXE to the windows build of TessaroWin32 (built first).
set -euo pipefail
runs=${1:-20}
exe=${2:-}
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "$exe" ]; then
    (cd "$root" && cmake --preset windows > /dev/null &&
        cmake --build --preset windows --target TessaroWin32 -j "$(nproc)" > /dev/null)
    exe=$root/build/windows/Bin/Win32/TessaroWin32.exe
fi
[ -f "$exe" ] || { echo "bench-window.sh: no program at $exe" >&2; exit 2; }

# shellcheck source=../Tests/Win32/EndToEnd/harness.sh
source "$root/Tests/Win32/EndToEnd/harness.sh"
e2e_setup

now_us() { echo $(($(date +%s%N) / 1000)); }
# Busy-polls (no sleep) for a visible window of the pid with the title.
wait_title() {
    local pid=$1 title=$2 end=$(($(date +%s) + 20)) w
    while [ "$(date +%s)" -lt "$end" ]; do
        for w in $(xdotool search --onlyvisible --pid "$pid" 2> /dev/null || true); do
            [ "$(e2e_title "$w")" = "$title" ] && return 0
        done
    done
    e2e_fail "no window \"$title\" within 20 s"
}

shown=()
dialog=()
for ((i = 0; i <= runs; i++)); do
    t0=$(now_us)
    (cd "$E2E_TMP/work" && exec wine "$exe" > /dev/null 2>&1) &
    E2E_APP_PID=$!
    wait_title "$E2E_APP_PID" "$E2E_TITLE"
    t1=$(now_us)
    wait_title "$E2E_APP_PID" "対局設定"
    t2=$(now_us)
    if [ "$i" -eq 1 ]; then
        # Once: the first frame is on the screen below the dialog.
        E2E_WIN=$(e2e_wait_titled "$E2E_TITLE")
        e2e_client_origin
        e2e_wait_shows 5 first "10 630 $(e2e_sheet_pixel board 10 630)" "820 630 0 0 0"
    fi
    kill "$E2E_APP_PID"
    wait "$E2E_APP_PID" 2> /dev/null || true
    E2E_APP_PID=
    if [ "$i" -gt 0 ]; then
        shown+=($((t1 - t0)))
        dialog+=($((t2 - t0)))
    fi
done

# Prints min, median and max of microsecond figures, in milliseconds.
stats() {
    sort -n | awk '{ v[NR] = $1 } END {
        printf "min %.1f  median %.1f  max %.1f ms\n", v[1] / 1000, v[int((NR + 1) / 2)] / 1000, v[NR] / 1000 }'
}
echo "start-up of $(basename "$exe") under Wine, $runs runs (persistent wineserver, prepared prefix):"
printf '  process start to main window shown:        %s' "$(printf '%s\n' "${shown[@]}" | stats)"
echo
printf '  process start to first frame, then dialog: %s' "$(printf '%s\n' "${dialog[@]}" | stats)"
echo
