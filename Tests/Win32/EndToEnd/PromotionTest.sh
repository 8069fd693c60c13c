#!/usr/bin/env bash
# A promotion chosen on the overlay: a person plays both sides (no automatic
# moves), black's bishop takes on the last rank, the overlay offers the two
# forms in a small panel below the target square with the prompt above
# them, a click outside the panel is no choice, and the promoted form chosen
# is played and recorded with "+".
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

# The bishop takes white's bishop on 4a (view cell 1, 1): it may promote, so
# nothing is played yet and the panel shows both forms, the plain bishop
# (piece 6) and the promoted one (piece 13).
drag_squares 1 4 4 1
read -r ox0 oy <<< "$(e2e_promotion_option 0 1 1)"
read -r ox1 _ <<< "$(e2e_promotion_option 1 1 1)"
shown() { e2e_same_as_sheet overlay "$1" "$oy" 64 64 pieces "$2" 0; }
if e2e_poll 5 eval 'e2e_shot overlay && shown $ox0 320 && shown $ox1 768'; then
    promoted=$ox1
elif e2e_poll 1 eval 'e2e_shot overlay && shown $ox0 768 && shown $ox1 320'; then
    promoted=$ox0
else
    e2e_fail "the promotion panel does not show the bishop and the promoted bishop"
fi
# The panel covers no more than it must: its border lies 6 pixels around
# the pictures and 30 above them, and the board shows right outside it.
border="160 96 32"
e2e_check_pixel overlay $((ox0 - 6)) $((oy - 30)) $border
e2e_check_pixel overlay $((ox1 + 64 + 5)) $((oy + 64 + 5)) $border
[ "$(e2e_pixel overlay $((ox0 - 7)) $((oy - 30)))" != "$border" ] ||
    e2e_fail "the promotion panel is wider than its pictures"
# The prompt: dark ink in the band above the pictures.
[ "$(e2e_rect_colours overlay "$ox0" $((oy - 24)) 128 20 | awk '$1 < 100 && $2 < 100 && $3 < 100' | wc -l)" -gt 0 ] ||
    e2e_fail "the promotion panel shows no prompt"
e2e_png overlay > /dev/null
[ "$(e2e_kifu_lines)" -eq 2 ] || e2e_fail "a move was played before the promotion was chosen"

# A click outside the panel, and a press on the board, choose nothing: the
# panel stays open and nothing is played.
e2e_click 300 32
e2e_click_square 5 5
e2e_settle
e2e_shot still-open
e2e_same_as_sheet still-open "$ox0" "$oy" 64 64 pieces "$((promoted == ox1 ? 320 : 768))" 0 ||
    e2e_fail "the panel closed on a click that chose nothing"
[ "$(e2e_kifu_lines)" -eq 2 ] || e2e_fail "a click that chose nothing played a move"

# Choose the promoted bishop: played and recorded with the promotion mark.
e2e_click $((promoted + 32)) $((oy + 32))
e2e_wait_kifu 3 5
line=$(e2e_record | sed -n 3p)
[ "$line" = "1441+ B (x b) " ] || e2e_fail "the promotion was recorded as \"$line\""
e2e_replay_record "$(e2e_kifu)"
# The panel's place shows the board again (square 4c is empty).
e2e_poll 5 eval 'e2e_shot after && e2e_square_light after 4 3 | grep -qx "lit\|dark"' ||
    e2e_fail "the promotion panel's place does not show the board again"
e2e_check_last_move_marked after
e2e_log "passed"
