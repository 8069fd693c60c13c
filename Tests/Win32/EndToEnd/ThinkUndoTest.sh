#!/usr/bin/env bash
# "AI Think." and "Matta (Undo)": the "Best Move" box cancelled (nothing
# played) and confirmed (the move played) for each side, then take-backs that
# move the last-move marks back, and an undo with nothing to undo that shows
# its box and passes the turn. The record keeps every move played.
#   bash ThinkUndoTest.sh TessaroWin32.exe
source "$(dirname "$0")/harness.sh"
exe=${1:?"usage: ThinkUndoTest.sh TessaroWin32.exe"}
e2e_setup
e2e_start "$exe"
e2e_wait_match_dialog
# No side moves by itself; both dice stay automatic.
e2e_match_settings "$E2E_WHITE_START_MANUAL"

# Clicks "AI Think." and waits for the "Best Move" box.
think() {
    e2e_click 672 128
    e2e_wait_titled "Best Move" 15 > /dev/null
}
undo() { e2e_click 512 288; }

think
e2e_answer "the Best Move box" Escape
e2e_settle
[ "$(e2e_kifu_lines)" -eq 0 ] || e2e_fail "Cancel in the Best Move box played a move"

# OK plays the proposal, under black's die 1: onto file 1.
think
e2e_answer "the Best Move box" Return
e2e_wait_kifu 1 5
first=$(e2e_record | head -1)
[ "${first:2:1}" = 1 ] || e2e_fail "black's proposal \"$first\" does not go to file 1 under die 1"
# White's computer player waits for its button.
e2e_settle 1
[ "$(e2e_kifu_lines)" -eq 1 ] || e2e_fail "white moved without its button"
think
e2e_answer "the Best Move box" Return
e2e_wait_kifu 2 5
e2e_replay_record "$(e2e_kifu)"
e2e_wait_quiet

# Undo takes back white's move: the marks go back to black's move.
undo
e2e_poll 5 eval 'e2e_shot undo1 && e2e_square_marked undo1 ${first:2:1} ${first:3:1} && e2e_square_marked undo1 ${first:0:1} ${first:1:1}' ||
    e2e_fail "after one undo the marks are not on black's move \"$first\""
# Undo again takes back black's move: no marks are left.
undo
e2e_poll 5 eval 'e2e_shot undo2 && ! e2e_square_marked undo2 ${first:2:1} ${first:3:1} && ! e2e_square_marked undo2 ${first:0:1} ${first:1:1}' ||
    e2e_fail "after two undos black's move \"$first\" is still marked"
e2e_png undo2 > /dev/null
# Nothing left to undo: the box, and the turn passes to white.
undo
e2e_answer "the Cannot Rewind! box" Return
[ "$(e2e_kifu_lines)" -eq 2 ] || e2e_fail "undo changed the record"
think
e2e_answer "the Best Move box" Return
e2e_wait_kifu 3 5
third=$(e2e_record | sed -n 3p)
[[ ${third:5:2} =~ [a-z] ]] || e2e_fail "after the empty undo black moved again: \"$third\""
e2e_log "passed: $(e2e_record | paste -sd '|')"
