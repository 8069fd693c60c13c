#!/usr/bin/env bash
# A whole game as white on the turned board: black is the level 0 computer,
# starting by itself with automatic dice; white is the person, with the die
# left unset (any move). Once the dialog makes white the only person the
# board turns by itself; every white move is then dragged on the turned
# board (file 1 at the left, rank 5 at the top, white's hand below), chosen
# by the tool's level 3 player, promotions picked on the panel by their
# turned pictures, until black is mated and the "GAME OVER" box comes. The
# record must replay, and the last move be marked on its turned squares.
#   bash TurnedGameTest.sh TessaroWin32.exe tessaro.exe
source "$(dirname "$0")/harness.sh"
exe=${1:?"usage: TurnedGameTest.sh TessaroWin32.exe tessaro.exe"}
tool=${2:?"usage: TurnedGameTest.sh TessaroWin32.exe tessaro.exe"}
e2e_setup
e2e_start "$exe"
e2e_wait_match_dialog
# Both sides people at first, white with its die by hand: nothing moves yet.
e2e_match_settings "$E2E_WHITE_DICE_MANUAL" "$E2E_WHITE_START_MANUAL"
# Black's computer at level 0 (the menu), then black starts by itself.
e2e_focus
e2e_key alt+b 0
e2e_wait_no_other "the Black menu"
e2e_focus
e2e_key alt+m
e2e_wait_match_dialog
e2e_match_settings "$E2E_BLACK_START_AUTO"

# The board has turned: white's king (1a) stands bottom left, its picture
# upright, and black's king (5e) top right, pointing down.
read -r kx ky <<< "$(e2e_turned_square 1 1)"
e2e_poll 5 eval 'e2e_shot turned && e2e_same_as_turned_sheet turned $kx $ky pieces 448 64' ||
    e2e_fail "the board did not turn for white: no upright white king on 1a at ($kx, $ky)"

# Drags between two client points (centres of cells).
drag_cells() { e2e_drag $(($1 + 32)) $(($2 + 32)) $(($3 + 32)) $(($4 + 32)); }
# The view cell of a square on the turned board.
cell_of() { echo "$(($1 - 1)) $((6 - $2))"; }

hand_column() { case $1 in [Pp]) echo 0 ;; [Ss]) echo 1 ;; [Gg]) echo 2 ;; [Bb]) echo 3 ;; [Rr]) echo 4 ;; esac; }
# Sheet column of a white piece's picture, by its record letter, and of its
# promoted form.
picture_column() { case $1 in p) echo 0 ;; s) echo 3 ;; b) echo 5 ;; r) echo 6 ;; esac; }
promoted_column() { case $1 in p) echo 8 ;; s) echo 11 ;; b) echo 12 ;; r) echo 13 ;; esac; }

plies=0
while true; do
    [ "$plies" -lt 120 ] || e2e_fail "no mate after $plies plies"
    # Black's move (its pause, its slide, its banner) or the end.
    e2e_poll 20 eval '[ "$(e2e_kifu_lines)" -gt "$plies" ] || e2e_find_other' ||
        e2e_fail "black did not move after ply $plies"
    if e2e_find_other; then
        title=$(e2e_title "$E2E_FOUND")
        [ "$title" = "GAME OVER" ] || e2e_fail "a window \"$title\" opened during the game"
        break
    fi
    plies=$(e2e_kifu_lines)
    [ $((plies % 2)) -eq 1 ] || e2e_fail "white's move was played for it (ply $plies)"
    e2e_wait_quiet 20
    sfen=$(e2e_replay_record "$(e2e_kifu)" sfen)
    move=$(LC_ALL=C wine "$tool" think --sfen "$sfen" --die 6 --engine level3 2> /dev/null | tr -d '\r') ||
        e2e_fail "white has no move in $sfen"
    e2e_log "ply $((plies + 1)): $move ($sfen)"
    read -r tx ty <<< "$(e2e_turned_square "${move:2:1}" "${move:3:1}")"
    if [ "${move:1:1}" = "*" ]; then
        # White's hand is the bottom row of the turned board.
        drag_cells $((64 + $(hand_column "${move:0:1}") * 64)) 448 "$tx" "$ty"
    else
        read -r sx sy <<< "$(e2e_turned_square "${move:0:1}" "${move:1:1}")"
        drag_cells "$sx" "$sy" "$tx" "$ty"
    fi
    # A move that may promote opens the panel; its pictures are turned too.
    e2e_poll 5 eval '[ "$(e2e_kifu_lines)" -gt "$plies" ] || { e2e_shot panel && e2e_find_promotion_panel panel > /dev/null; }' ||
        e2e_fail "white's drag for $move played nothing and opened no promotion panel"
    if [ "$(e2e_kifu_lines)" -eq "$plies" ]; then
        read -r cx cy <<< "$(cell_of "${move:2:1}" "${move:3:1}")"
        read -r ox oy <<< "$(e2e_promotion_option 0 "$cx" "$cy")"
        name=$(e2e_replay_record "$(e2e_kifu)" board | awk -v f="${move:0:1}" -v r="${move:1:1}" '$1 == f && $2 == r { print $3 }')
        if [ "${move:4:1}" = "+" ]; then col=$(promoted_column "$name"); else col=$(picture_column "$name"); fi
        [ -n "$col" ] || e2e_fail "no white piece to promote on ${move:0:2}"
        if e2e_same_as_turned_sheet panel "$ox" "$oy" pieces $((col * 64)) 64; then
            e2e_click $((ox + 32)) $((oy + 32))
        elif e2e_same_as_turned_sheet panel $((ox + 64)) "$oy" pieces $((col * 64)) 64; then
            e2e_click $((ox + 96)) $((oy + 32))
        else
            e2e_fail "the promotion panel for $move does not show the turned picture"
        fi
        e2e_wait_kifu $((plies + 1)) 5
    fi
    plies=$((plies + 1))
    line=$(e2e_record | tail -1)
    [ "${line:0:5}" = "${move:0:5}" ] || e2e_fail "white's drag played \"$line\", not \"$move\""
done

e2e_log "black mated after $plies plies"
e2e_answer "the GAME OVER box" Return
e2e_replay_record "$(e2e_kifu)"
[ $((plies % 2)) -eq 0 ] || e2e_fail "the game did not end with white's move"
# The last move is marked on its turned squares (a red frame 2 pixels in).
line=$(e2e_record | tail -1)
e2e_wait_quiet 20
e2e_shot end
read -r tx ty <<< "$(e2e_turned_square "${line:2:1}" "${line:3:1}")"
[ "$(e2e_pixel end $((tx + 4)) $((ty + 4)))" = "255 0 0" ] ||
    e2e_fail "the mating move's target ${line:2:2} is not marked on the turned board"
e2e_log "passed"
