#!/usr/bin/env bash
# Checks that `bash scripts/play.sh` keeps the computer players' trace out of
# the terminal: it starts the script for real on a virtual display (see
# with-display.sh), accepts the match dialog, plays black's rook 1e-1c (the
# first automatic die, 1, from the seed 13579) and waits for the computer's
# answer; then the terminal must hold no trace line and name the trace file,
# which must hold the answer's trace. With --trace the trace must reach the
# terminal too. Like play.sh it empties the repository's "Kifu.txt".
#
#   bash scripts/with-display.sh bash scripts/play-trace-check.sh
set -uo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=../Tests/Win32/EndToEnd/harness.sh
source Tests/Win32/EndToEnd/harness.sh
set +e

faults=0
fault() {
    echo "FAIL ($1): $2" >&2
    faults=1
}

# Plays one move through play.sh started with the given arguments; the
# terminal's standard error goes to $1.
play_one_move() {
    local err=$1
    shift
    bash scripts/play.sh "$@" > /dev/null 2> "$err" &
    E2E_APP_PID=$!
    E2E_WIN=$(e2e_wait_titled "$E2E_TITLE" 600)
    e2e_client_origin
    e2e_wait_match_dialog 30
    e2e_match_settings
    read -r x1 y1 <<< "$(e2e_square 1 5)"
    read -r x2 y2 <<< "$(e2e_square 1 3)"
    e2e_drag $((x1 + 32)) $((y1 + 32)) $((x2 + 32)) $((y2 + 32))
    e2e_poll 30 e2e_kifu_has 2 || true
    sleep 1
    kill "$E2E_APP_PID" 2> /dev/null
    wait "$E2E_APP_PID" 2> /dev/null
    WINEPREFIX=$PWD/build/wine/play wineserver -k 2> /dev/null
}

E2E_TMP=$(mktemp -d)
# The harness reads the record from its own folder: there it is the
# repository's, which the window writes.
mkdir -p "$E2E_TMP/work"
ln -s "$PWD/Kifu.txt" "$E2E_TMP/work/Kifu.txt"
trace=build/wine/trace.log
for mode in quiet --trace; do
    err=$E2E_TMP/$mode.err
    if [ "$mode" = quiet ]; then
        play_one_move "$err"
    else
        play_one_move "$err" --trace
    fi
    [ "$(wc -l < Kifu.txt)" -eq 2 ] || fault "$mode" "the computer did not answer black's move"
    grep -q "the computer players' trace to $PWD/$trace" "$err" ||
        fault "$mode" "the script did not name the trace file"
    grep -q '^# INFO' "$trace" || fault "$mode" "the trace file holds no trace"
    if [ "$mode" = quiet ]; then
        ! grep -q '# INFO' "$err" || fault "$mode" "trace lines reached the terminal"
    else
        grep -q '^# INFO' "$err" || fault "$mode" "--trace showed no trace in the terminal"
    fi
done
rm -rf "$E2E_TMP"
[ "$faults" -eq 0 ] && echo "play.sh keeps the trace in $trace; --trace shows it"
exit "$faults"
