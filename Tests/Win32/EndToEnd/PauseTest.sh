#!/usr/bin/env bash
# The pause before a computer move that starts by itself. White rolls its
# die by hand and moves by itself: it waits for its die, and a die overlay
# the person opens again during the pause holds the move until a choice is
# made, so the turn never passes under an open overlay.
#   bash PauseTest.sh TessaroWin32.exe
source "$(dirname "$0")/harness.sh"
exe=${1:?"usage: PauseTest.sh TessaroWin32.exe"}
e2e_setup
e2e_start "$exe"
e2e_wait_match_dialog
e2e_match_settings "$E2E_WHITE_DICE_MANUAL"

cell() { echo $((224 + $1 % 3 * 128 + 64)) $((128 + $1 / 3 * 128 + 64)); }
# The overlay shows white's faces: its first cell is the dice sheet's (0, 128).
white_overlay() {
    e2e_shot "$1" && e2e_same_as_sheet "$1" 224 128 128 128 dice 0 128
}

# Black's move, proposed by "AI Think." and confirmed.
e2e_click 672 128
e2e_answer "the Best Move box" Return
e2e_wait_kifu 1 10
e2e_wait_quiet

# White's die is not set, so white does not move.
e2e_settle 1.5
[ "$(e2e_kifu_lines)" -eq 1 ] || e2e_fail "white moved before its die was chosen"

e2e_click 512 128
e2e_poll 5 white_overlay opened || e2e_fail "the die box did not open white's overlay"

# Face 6 starts white's pause; the die box, clicked at once, opens the
# overlay again within it.
read -r fx fy <<< "$(cell 5)"
xdotool mousemove $((E2E_OX + fx)) $((E2E_OY + fy)) click 1 \
    mousemove $((E2E_OX + 512)) $((E2E_OY + 128)) click 1
e2e_poll 5 white_overlay reopened || e2e_fail "the overlay did not open again during the pause"
e2e_settle 1.5
[ "$(e2e_kifu_lines)" -eq 1 ] || e2e_fail "white moved while its die overlay was open"
white_overlay held || e2e_fail "the overlay closed without a choice"

# The choice closes the overlay; white then moves by itself.
e2e_click "$fx" "$fy"
e2e_wait_kifu 2 10
e2e_wait_quiet
e2e_shot end
white_overlay end && e2e_fail "the overlay is still open after white's move"
e2e_log "passed: $(e2e_record | paste -sd '|')"
