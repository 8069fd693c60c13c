#!/usr/bin/env bash
# A promotion chosen on the overlay: a person plays both sides (no automatic
# moves), black's bishop takes on the last rank, the overlay offers the two
# forms in the top band, a click on an empty cell of the band is no choice,
# and the promoted form chosen is played and recorded with "+".
#   bash PromotionTest.sh TessaroWin32.exe
source "$(dirname "$0")/harness.sh"
exe=${1:?"usage: PromotionTest.sh TessaroWin32.exe"}
e2e_setup
e2e_start "$exe"
e2e_wait_match_dialog
e2e_match_settings "$E2E_BLACK_DICE_MANUAL" "$E2E_WHITE_DICE_MANUAL" "$E2E_WHITE_START_MANUAL"

# Drags a piece between two squares given as "FILE RANK FILE RANK".
drag_squares() {
    local x1 y1 x2 y2
    read -r x1 y1 <<< "$(e2e_square "$1" "$2")"
    read -r x2 y2 <<< "$(e2e_square "$3" "$4")"
    e2e_drag $((x1 + 32)) $((y1 + 32)) $((x2 + 32)) $((y2 + 32))
}

# Black's first die (1, rolled with the first frame) wants file 1.
drag_squares 2 5 1 4
e2e_wait_kifu 1 5
drag_squares 2 1 2 2
e2e_wait_kifu 2 5

# The bishop takes white's bishop on 4a: it may promote, so nothing is played
# yet and the overlay shows both forms, the plain bishop (piece 6) and the
# promoted one (piece 13), in its first two cells.
drag_squares 1 4 4 1
shown() { e2e_same_as_sheet overlay "$1" 0 64 64 pieces "$2" 0; }
if e2e_poll 5 eval 'e2e_shot overlay && shown 0 320 && shown 64 768'; then
    promoted_x=96
elif e2e_poll 1 eval 'e2e_shot overlay && shown 0 768 && shown 64 320'; then
    promoted_x=32
else
    e2e_fail "the promotion overlay does not show the bishop and the promoted bishop"
fi
# The rest of the band is cleared: one colour, no stale picture.
[ "$(e2e_rect_colours overlay 128 0 512 128 | wc -l)" -eq 1 ] &&
    [ "$(e2e_rect_colours overlay 0 64 128 64 | wc -l)" -eq 1 ] ||
    e2e_fail "the promotion band holds more than its two pictures"
e2e_png overlay > /dev/null
[ "$(e2e_kifu_lines)" -eq 2 ] || e2e_fail "a move was played before the promotion was chosen"

# A click on an empty cell of the band, and a press on the board, choose
# nothing: the overlay stays open and nothing is played.
e2e_click 300 32
e2e_click_square 5 5
e2e_settle
e2e_shot still-open
e2e_same_as_sheet still-open 0 0 64 64 pieces "$((promoted_x == 96 ? 320 : 768))" 0 ||
    e2e_fail "the overlay closed on a click that chose nothing"
[ "$(e2e_kifu_lines)" -eq 2 ] || e2e_fail "a click that chose nothing played a move"

# Choose the promoted bishop: played and recorded with the promotion mark.
e2e_click "$promoted_x" 32
e2e_wait_kifu 3 5
line=$(e2e_record | sed -n 3p)
[ "$line" = "1441+ B (x b) " ] || e2e_fail "the promotion was recorded as \"$line\""
e2e_replay_record "$(e2e_kifu)"
# The band shows the board again.
e2e_wait_shows 5 after "200 100 $(e2e_sheet_pixel board 200 100)"
e2e_check_last_move_marked after
e2e_log "passed"
