#!/usr/bin/env bash
# A person's moves against the computer: a dragged move, then a move in
# click mode (select, mark the target, confirm), each answered by white's
# automatic die and move, with a record line for each of the four moves and
# the last move marked on the board.
#   bash MovesTest.sh TessaroWin32.exe
source "$(dirname "$0")/harness.sh"
exe=${1:?"usage: MovesTest.sh TessaroWin32.exe"}
e2e_setup
e2e_start "$exe"
e2e_wait_match_dialog
# Black picks its die by hand from now on. Its first die was rolled with the
# first frame, before the dialog: 1, the generator's first draw from 13579.
e2e_match_settings "$E2E_BLACK_DICE_MANUAL"
e2e_wait_sheet 5 start 448 64 128 128 dice 0 0

# Drag the bishop from 2e to 1d (file 1, as the die asks): played at once,
# without a marking click.
read -r x1 y1 <<< "$(e2e_square 2 5)"
read -r x2 y2 <<< "$(e2e_square 1 4)"
e2e_drag $((x1 + 32)) $((y1 + 32)) $((x2 + 32)) $((y2 + 32))
e2e_wait_kifu 1 5
[ "$(e2e_record | head -1)" = "2514  B (x--) " ] ||
    e2e_fail "the dragged move was recorded as \"$(e2e_record | head -1)\""
# White's die is rolled and its computer player moves by itself.
e2e_wait_kifu 2 15
e2e_wait_quiet
e2e_replay_record "$(e2e_kifu)"
e2e_shot reply1
e2e_check_last_move_marked reply1
# Black's die is now unset ("DICE ROLL"): every legal move is open.
e2e_wait_sheet 5 reply1 448 64 128 128 dice 384 256

# Click mode: pick a black piece with a move onto an empty square below the
# last rank (no promotion question), found from the lighting of the board.
board=$(e2e_replay_record "$(e2e_kifu)" board)
occupied() { grep -q "^$1 $2 " <<< "$board"; }
moved=
while read -r f r name; do
    [[ $name =~ ^\+?[A-Z]$ ]] || continue
    e2e_shot before
    e2e_click_square "$f" "$r"
    read -r sx sy <<< "$(e2e_square "$f" "$r")"
    # The selected square turns green: green blended at one half over it.
    read -r pr pg pb <<< "$(e2e_pixel before $((sx + 4)) $((sy + 4)))"
    e2e_wait_shows 5 selected "$((sx + 4)) $((sy + 4)) $((pr >> 1)) $(((pg + 255) >> 1)) $((pb >> 1))"
    target=
    for tf in 1 2 3 4 5; do
        for tr in 2 3 4 5; do
            occupied "$tf" "$tr" && continue
            [ "$(e2e_square_light selected "$tf" "$tr")" = lit ] && target="$tf $tr" && break 2
        done
    done
    if [ -z "$target" ]; then
        e2e_click_square "$f" "$r" # a release on the selected square clears
        continue
    fi
    read -r tf tr <<< "$target"
    read -r tx ty <<< "$(e2e_square "$tf" "$tr")"
    read -r sr sg sb <<< "$(e2e_sheet_pixel board $((tx + 32)) $((ty + 32)))"
    e2e_click_square "$tf" "$tr"
    # The first release on the target marks it blue; nothing is played yet.
    e2e_wait_shows 5 pointed "$((tx + 32)) $((ty + 32)) $((sr >> 1)) $((sg >> 1)) $(((sb + 255) >> 1))"
    [ "$(e2e_kifu_lines)" -eq 2 ] || e2e_fail "a move was played on the first click of the target"
    e2e_click_square "$tf" "$tr"
    e2e_wait_kifu 3 5
    line=$(e2e_record | sed -n 3p)
    [ "${line:0:4}" = "$f$r$tf$tr" ] || e2e_fail "the click-mode move $f$r$tf$tr was recorded as \"$line\""
    moved=1
    break
done < <(sort <<< "$board")
[ -n "$moved" ] || e2e_fail "no black piece had a move onto an empty square"

e2e_wait_kifu 4 15
e2e_wait_quiet
[ "$(e2e_kifu_lines)" -eq 4 ] || e2e_fail "the record holds $(e2e_kifu_lines) lines after four moves"
e2e_replay_record "$(e2e_kifu)"
e2e_shot reply2
e2e_check_last_move_marked reply2
e2e_png reply2 > /dev/null
e2e_log "passed: $(e2e_record | paste -sd "|")"
