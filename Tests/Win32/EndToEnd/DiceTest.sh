#!/usr/bin/env bash
# Manual dice on the overlay: the overlay in its red frame, a click outside
# it choosing nothing, a face choice that sets the die and the lighting, a
# move the die does not allow refused, the random draw continuing the
# seeded stream, the re-seed box, and the overlay's take-back of white's
# automatic reply with black's move, black's die kept.
#   bash DiceTest.sh TessaroWin32.exe
source "$(dirname "$0")/harness.sh"
exe=${1:?"usage: DiceTest.sh TessaroWin32.exe"}
e2e_setup
e2e_start "$exe"
e2e_wait_match_dialog
e2e_match_settings "$E2E_BLACK_DICE_MANUAL"

# The overlay's cell of a choice index (3 x 3 cells of 128 at (224, 128)).
cell() { echo $((224 + $1 % 3 * 128 + 64)) $((128 + $1 / 3 * 128 + 64)); }
choose() { e2e_click $(cell "$1"); }
overlay_open() {
    e2e_shot "$1" && e2e_same_as_sheet "$1" 480 384 128 128 dice 256 256
}
open_overlay() {
    e2e_click 512 128
    e2e_poll 5 overlay_open "$1" || e2e_fail "the dice overlay did not open"
}

open_overlay overlay
# The 4-pixel red frame around the 384 x 384 overlay: (220, 124) .. (611, 515).
e2e_check_rect overlay 220 124 392 4 255 0 0
e2e_check_rect overlay 220 512 392 4 255 0 0
e2e_check_rect overlay 220 128 4 384 255 0 0
e2e_check_rect overlay 608 128 4 384 255 0 0
# Black's six faces, then "Random MT-19937", "Seed (time)", "Matta (Undo)".
for i in 0 1 2 3 4 5; do
    e2e_check_sheet overlay $((224 + i % 3 * 128)) $((128 + i / 3 * 128)) 128 128 dice $((i * 128)) 0
done
e2e_check_sheet overlay 224 384 128 128 dice 0 256
e2e_check_sheet overlay 352 384 128 128 dice 128 256
e2e_png overlay > /dev/null

# A release outside the overlay sets nothing; the overlay stays.
e2e_click 700 600
e2e_settle
overlay_open outside || e2e_fail "a click outside closed the dice overlay"

# Face 3: the overlay closes, the die box shows black's 3, and only actions
# onto file 3 are lit: 3d (silver, gold or bishop onto it) but not 1d or 5c.
choose 2
e2e_wait_sheet 5 three 448 64 128 128 dice 256 0
for sq in "3 4 lit" "1 4 dark" "5 3 dark" "4 4 dark"; do
    set -- $sq
    got=$(e2e_square_light three "$1" "$2")
    [ "$got" = "$3" ] || e2e_fail "square $1$2 is $got under die 3, expected $3"
done

# The pawn may not go to 5c under a 3; the silver may go to 3d.
read -r x1 y1 <<< "$(e2e_square 5 4)"
read -r x2 y2 <<< "$(e2e_square 5 3)"
e2e_drag $((x1 + 32)) $((y1 + 32)) $((x2 + 32)) $((y2 + 32))
e2e_settle
[ "$(e2e_kifu_lines)" -eq 0 ] || e2e_fail "a move the die does not allow was played"
read -r x1 y1 <<< "$(e2e_square 3 5)"
read -r x2 y2 <<< "$(e2e_square 3 4)"
e2e_drag $((x1 + 32)) $((y1 + 32)) $((x2 + 32)) $((y2 + 32))
e2e_wait_kifu 1 5
[ "$(e2e_record | head -1)" = "3534  S (x--) " ] || e2e_fail "recorded \"$(e2e_record | head -1)\""
e2e_wait_kifu 2 15 # white's automatic reply
e2e_wait_quiet

# The random choice draws the next die from the stream seeded with 13579:
# black's first roll and white's roll took 1 and 1, the third draw is 2.
e2e_wait_sheet 5 unset 448 64 128 128 dice 384 256
open_overlay again
choose 6
e2e_wait_sheet 5 random 448 64 128 128 dice 128 0

# Re-seeding shows its box (caption "OK") and leaves the overlay open; the
# overlay's take-back then closes it and takes back white's reply, which
# white plays by itself, together with black's move: black is to move again
# with the die its turn had, face 3. The record keeps every move played.
open_overlay reseed
choose 7
box=$(e2e_wait_other "the re-seed box")
[ "$(e2e_title "$box")" = "OK" ] || e2e_fail "the re-seed box is titled \"$(e2e_title "$box")\""
e2e_answer "the re-seed box" Return
overlay_open reseeded || e2e_fail "the overlay closed after re-seeding"
choose 8
e2e_wait_sheet 5 end 448 64 128 128 dice 256 0
overlay_open end && e2e_fail "the overlay stayed open after the take-back"
[ "$(e2e_square_light end 3 4)" = lit ] || e2e_fail "3d is not empty and lit under black's 3 again"
e2e_settle 1
[ "$(e2e_kifu_lines)" -eq 2 ] || e2e_fail "the record holds $(e2e_kifu_lines) lines, expected 2"
e2e_log "passed: $(e2e_record | paste -sd '|')"
