#!/usr/bin/env bash
# Start-up and the ways out: the record emptied at each start, the first
# frame painted (black's automatic die already rolled) under the match dialog
# at (0, 0) of the client area, then File, Exit with No and with Yes, and the
# close box.
#   bash StartupTest.sh TessaroWin32.exe
source "$(dirname "$0")/harness.sh"
exe=${1:?"usage: StartupTest.sh TessaroWin32.exe"}
e2e_setup

echo "left from an earlier game" > "$(e2e_kifu)"
e2e_start "$exe"
e2e_wait_match_dialog
[ "$(e2e_kifu_lines)" -eq 0 ] && [ ! -s "$(e2e_kifu)" ] || e2e_fail "the record was not emptied"

# The dialog's client area begins at the main window's client origin.
info=$(LC_ALL=C xwininfo -id "$E2E_DLG")
dx=$(sed -n 's/^ *Absolute upper-left X: *//p' <<< "$info")
dy=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<< "$info")
dw=$(sed -n 's/^ *Width: *//p' <<< "$info")
dh=$(sed -n 's/^ *Height: *//p' <<< "$info")
[ "$dx $dy" = "$E2E_OX $E2E_OY" ] ||
    e2e_fail "the match dialog is at ($dx, $dy), not at the client origin ($E2E_OX, $E2E_OY)"
[ "$dw" -lt 800 ] && [ "$dh" -lt 600 ] || e2e_fail "the dialog (${dw}x$dh) hides the whole frame"

# The first frame shows beside and below the dialog: the board sheet, the
# black right of the board (outside the move list and the status line) and
# the right of the "AI Think." button.
e2e_wait_shows 5 under-dialog \
    "10 630 $(e2e_sheet_pixel board 10 630)" "440 630 $(e2e_sheet_pixel board 440 630)" \
    "828 636 0 0 0" "820 20 0 0 0" "735 128 $(e2e_sheet_pixel dice 639 320)"
e2e_png under-dialog > /dev/null

# Cancel: the frame shows black's first automatic die. The generator seeded
# with 13579 gives 1 first, so the die box holds black's face 1.
e2e_answer "the match dialog" Escape
e2e_wait_sheet 5 first 448 64 128 128 dice 0 0
e2e_check_sheet first 608 64 128 128 dice 512 256
e2e_check_sheet first 448 224 128 128 dice 256 256
# Black elsewhere right of the board, around the move list (584, 200 ..
# 824, 504) and the status line (456, 520 .. 824, 632).
e2e_check_rect first 736 0 96 200 0 0 0
e2e_check_rect first 824 0 8 640 0 0 0
e2e_check_rect first 448 352 136 168 0 0 0
e2e_check_rect first 448 632 384 8 0 0 0
e2e_check_rect first 576 0 32 200 0 0 0
e2e_check_rect first 448 0 384 64 0 0 0
# The move list's header and the status line's background.
e2e_check_pixel first 587 203 60 60 60
e2e_check_pixel first 460 628 24 24 24
e2e_png first > /dev/null

# Die 1 lights only actions onto file 1 (and their origins): the empty 1d
# square is lit, the empty 5c and 3d squares are dark.
for sq in "1 4 lit" "5 3 dark" "3 4 dark" "4 3 dark"; do
    set -- $sq
    got=$(e2e_square_light first "$1" "$2")
    [ "$got" = "$3" ] || e2e_fail "square $1$2 is $got under die 1, expected $3"
done

# File, Exit, No: the program keeps running and answers.
e2e_focus
e2e_key alt+f x
e2e_answer "the Exit OK? box" n
sleep 0.3
e2e_running || e2e_fail "the program ended after No"
e2e_focus
e2e_key alt+f
e2e_wait_other "the File menu" > /dev/null
e2e_key Escape Escape
e2e_wait_no_other "the File menu"

# File, Exit, Yes: the program ends with exit code 0.
e2e_focus
e2e_key alt+f x
e2e_answer "the Exit OK? box" y
rc=$(e2e_wait_exit 10)
[ "$rc" -eq 0 ] || e2e_fail "File, Exit, Yes ended with code $rc"

# A second start empties the record again; the close box ends the program at
# once, without a question, with exit code 0.
echo "5453  P (x--) " > "$(e2e_kifu)"
e2e_start "$exe"
e2e_wait_match_dialog
[ ! -s "$(e2e_kifu)" ] || e2e_fail "the second start did not empty the record"
e2e_answer "the match dialog" Escape
e2e_click_close_box
rc=$(e2e_wait_exit 10)
[ "$rc" -eq 0 ] || e2e_fail "the close box ended the program with code $rc"
e2e_log "passed"
