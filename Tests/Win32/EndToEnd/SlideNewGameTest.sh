#!/usr/bin/env bash
# A new game chosen while a piece slides starts from its own position: the
# rook dragged 1e-1d, Alt+M pressed at once, "平手" and OK; the board then
# shows the start position with black to move (white's computer, which
# answers by itself, stays still), not the rook on 1d.
#   bash SlideNewGameTest.sh TessaroWin32.exe
source "$(dirname "$0")/harness.sh"
exe=${1:?"usage: SlideNewGameTest.sh TessaroWin32.exe"}
e2e_setup
e2e_start "$exe"
e2e_wait_match_dialog
# The defaults: black a person, white's computer moves by itself; black's
# first die from the start seed is 1, which lets the rook go to 1d.
e2e_match_settings "$E2E_WHITE_START_AUTO"
e2e_wait_quiet

read -r x y <<< "$(e2e_square 1 5)"
xdotool mousemove $((E2E_OX + x + 32)) $((E2E_OY + y + 32)) mousedown 1 \
    mousemove $((E2E_OX + x + 32)) $((E2E_OY + y - 16)) \
    mousemove $((E2E_OX + x + 32)) $((E2E_OY + y - 32)) mouseup 1 key alt+m
e2e_wait_match_dialog
e2e_dialog_click 84 124 40 12
xdotool windowactivate --sync "$E2E_DLG" > /dev/null 2>&1 || true
e2e_key Return
e2e_wait_no_other "the match dialog"

e2e_wait_quiet
e2e_settle 1.5
lines=$(e2e_kifu_lines)
e2e_shot new-game
e2e_png new-game > /dev/null
case $(e2e_square_light new-game 1 4) in
    lit | dark) ;;
    *) e2e_fail "1d is not empty in the new game: the slid move was played on it" ;;
esac
case $(e2e_square_light new-game 1 5) in
    lit | dark) e2e_fail "1e is empty in the new game" ;;
esac
e2e_settle 1
[ "$(e2e_kifu_lines)" -eq "$lines" ] || e2e_fail "white moved in the new game: $(e2e_record | tail -1)"
e2e_log "passed: $(e2e_record | paste -sd '|')"
