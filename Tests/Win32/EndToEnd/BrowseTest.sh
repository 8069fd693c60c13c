#!/usr/bin/env bash
# The move list of a finished game, browsed with real input: the computers
# play each other until one is mated ("GAME OVER"), then Home, Left, Right,
# End and Escape on the keyboard, the wheel and clicks on the list's rows
# show past positions (their last-move marks, no darkening, no banner, the
# list's header marked) and return to the game; the die box opens nothing
# while a past position is shown.
#   bash BrowseTest.sh TessaroWin32.exe
source "$(dirname "$0")/harness.sh"
exe=${1:?"usage: BrowseTest.sh TessaroWin32.exe"}
e2e_setup
e2e_start "$exe"
e2e_wait_match_dialog
e2e_match_settings "$E2E_BLACK_START_AUTO"
e2e_wait_titled "GAME OVER" 90 > /dev/null
e2e_answer "the GAME OVER box" Return
e2e_wait_quiet
n=$(e2e_kifu_lines)
[ "$n" -ge 3 ] || e2e_fail "the game ended after $n moves"
e2e_focus

readonly LIST_LEFT=584 LIST_TOP=200 ROWS=14
# The list's header: orange while a past position is shown, grey otherwise.
header_is() { e2e_shot header && [ "$(e2e_pixel header $((LIST_LEFT + 3)) $((LIST_TOP + 3)))" = "$1" ]; }
readonly PAST="235 150 30" LIVE="60 60 60"
# Client y of the middle of list row R (0 the start position) while the
# latest move is the bottom row or the list is not yet full.
row_y() {
    local top=$((n + 1 > ROWS ? n + 1 - ROWS : 0))
    echo $((LIST_TOP + 24 + ($1 - top) * 20 + 10))
}
# Tests whether a screenshot marks move K of the record (1 the first).
marks_move() {
    local line
    line=$(e2e_record | sed -n "${2}p")
    e2e_square_marked "$1" "${line:2:1}" "${line:3:1}"
}
# The still banner of the mate below the board (icons sheet (0, 192)).
banner_shown() { e2e_same_as_sheet "$1" 64 512 320 128 icons 0 192; }

e2e_shot final
banner_shown final || e2e_fail "the mate banner is not below the board"
header_is "$LIVE" || e2e_fail "the list's header is marked before any browsing"

# Home: the start position, nothing marked, every square lit, no banner.
e2e_key Home
e2e_poll 5 header_is "$PAST" || e2e_fail "Home did not mark the list's header"
e2e_shot start
banner_shown start && e2e_fail "the start position shows the mate banner"
for sq in "5 2" "4 3" "3 3" "2 4" "1 4"; do
    # shellcheck disable=SC2086
    [ "$(e2e_square_light start $sq)" = lit ] || e2e_fail "square $sq of the start is not plain"
done
! marks_move start 1 || e2e_fail "the start position marks the first move"
e2e_png start > /dev/null

# Right twice: the position after move 2, its marks.
e2e_key Right Right
e2e_poll 5 eval 'e2e_shot ply2 && marks_move ply2 2' || e2e_fail "Right Right did not show move 2"

# End goes back to the game, with its banner.
e2e_key End
e2e_poll 5 header_is "$LIVE" || e2e_fail "End did not return to the game"
e2e_poll 5 eval 'e2e_shot back && banner_shown back' || e2e_fail "the game's banner did not return"

# Left, then Escape.
e2e_key Left
e2e_poll 5 eval 'e2e_shot left && marks_move left $((n - 1))' ||
    e2e_fail "Left did not show move $((n - 1))"
e2e_key Escape
e2e_poll 5 header_is "$LIVE" || e2e_fail "Escape did not return to the game"

# The wheel: a notch up is one step back.
e2e_move 700 400
xdotool click 4
e2e_poll 5 eval 'e2e_shot wheel && marks_move wheel $((n - 1))' ||
    e2e_fail "the wheel did not step back to move $((n - 1))"

# The mouse: a row of the list shows its move; the die box opens nothing;
# the latest row returns to the game.
k=$((n > 3 ? n - 3 : 1))
e2e_click $((LIST_LEFT + 100)) "$(row_y $k)"
e2e_poll 5 eval 'e2e_shot row && marks_move row $k' || e2e_fail "a click on row $k did not show move $k"
e2e_png row > /dev/null
e2e_click 512 128
e2e_settle
e2e_shot refused
e2e_check_pixel refused 222 126 0 0 0 # no red frame of the dice overlay
marks_move refused "$k" || e2e_fail "the die box changed the past position"
e2e_click $((LIST_LEFT + 100)) "$(row_y "$n")"
e2e_poll 5 header_is "$LIVE" || e2e_fail "a click on the latest move did not return to the game"
e2e_no_other || e2e_fail "a box opened while browsing"
e2e_log "passed: $n moves browsed"
