#!/usr/bin/env bash
# A take-back (Ctrl+Z) against the computer, which answers by itself, undoes its
# reply and the player's move together, and the player's turn comes back
# with the die it had: the same face in the die box, no new roll, and the
# computer waits. The record keeps both lines.
#   bash TakeBackTest.sh TessaroWin32.exe
source "$(dirname "$0")/harness.sh"
exe=${1:?"usage: TakeBackTest.sh TessaroWin32.exe"}
e2e_setup
e2e_start "$exe"
e2e_wait_match_dialog
# The defaults: black a person, white's computer moves by itself.
e2e_match_settings "$E2E_WHITE_START_AUTO"
e2e_wait_quiet
e2e_shot before
# The die box: 128 x 128 at (448, 64).
die_box() {
    convert -size ${E2E_WIDTH}x${E2E_HEIGHT} -depth 8 "rgb:$E2E_TMP/$1.rgb" \
        -crop 128x128+448+64 +repage -depth 8 rgb:-
}
die_box before > "$E2E_TMP/die-before.rgb"

# Black's first die from the start seed is 1: the rook goes 1e-1d.
read -r x y <<< "$(e2e_square 1 5)"
e2e_drag $((x + 32)) $((y + 32)) $((x + 32)) $((y - 32))
e2e_wait_kifu 2 10
e2e_wait_quiet

# Ctrl+Z, the shortcut of "Matta (Undo)".
e2e_focus
e2e_key ctrl+z
e2e_wait_quiet
e2e_shot after
e2e_png after > /dev/null
die_box after > "$E2E_TMP/die-after.rgb"
cmp -s "$E2E_TMP/die-before.rgb" "$E2E_TMP/die-after.rgb" ||
    e2e_fail "the die box after the take-back does not show black's first die"
case $(e2e_square_light after 1 4) in
    lit | dark) ;;
    *) e2e_fail "1d is not empty: black's move was not taken back" ;;
esac
case $(e2e_square_light after 1 5) in
    lit | dark) e2e_fail "1e is empty: black's move was not taken back" ;;
esac
e2e_settle 1.5
[ "$(e2e_kifu_lines)" -eq 2 ] || e2e_fail "the computer moved again: $(e2e_record | tail -1)"
e2e_log "passed: $(e2e_record | paste -sd '|')"
