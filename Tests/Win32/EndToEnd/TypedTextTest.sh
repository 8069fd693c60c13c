#!/usr/bin/env bash
# Text typed into the match dialog's edit boxes is kept whole, however much
# longer than the box it is: a one-line CSA position and a long record file
# name, typed key by key, start the game from that position and save it
# under that name.
#   bash TypedTextTest.sh TessaroWin32.exe
source "$(dirname "$0")/harness.sh"
exe=${1:?"usage: TypedTextTest.sh TessaroWin32.exe"}
e2e_setup
e2e_start "$exe"
e2e_wait_match_dialog

# The initial position with black's pawn one square on, on 5c.
csa='P1-HI-KA-GI-KI-OU,P2 *  *  *  * -FU,P3+FU *  *  *  * ,P4 *  *  *  *  * ,P5+OU+KI+GI+KA+HI,P+,P-,+'
file=a-record-file-with-a-name-far-longer-than-its-box-in-the-dialog.kifu

# "CSA 指定", then the position box; "棋譜自動保存", then the file box.
e2e_dialog_click 244 124 56 12
e2e_dialog_click 84 140 244 12
xdotool type --delay 15 "$csa"
e2e_dialog_click 16 172 64 12
e2e_dialog_click 84 172 212 12
xdotool type --delay 15 "$file"
e2e_shot typed
e2e_png typed > /dev/null
xdotool windowactivate --sync "$E2E_DLG" > /dev/null 2>&1 || true
e2e_key Return
# A refused text would keep the dialog open behind a message naming the fault.
e2e_poll 10 e2e_no_other || {
    e2e_shot refused
    e2e_fail "the dialog did not take the typed texts"
}
e2e_poll 10 test -f "$E2E_TMP/work/$file" || e2e_fail "no record saved under the typed name"

# The pawn stands on 5c: 5d is an empty square, 5c is not.
e2e_wait_quiet
e2e_shot board
e2e_png board > /dev/null
case $(e2e_square_light board 5 4) in
    lit | dark) ;;
    *) e2e_fail "5d is not empty: the game did not start from the typed position" ;;
esac
case $(e2e_square_light board 5 3) in
    lit | dark) e2e_fail "5c is empty: the game did not start from the typed position" ;;
esac
e2e_log "passed"
