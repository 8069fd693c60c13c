#!/usr/bin/env bash
# A soak of random input against the computer: presses, releases, clicks and
# drags on the board and the hands, the die box and the dice overlay, the
# promotion panel, "AI Think.", the move list and its keys, the menus and
# the match dialog, with every box
# that opens answered at random, for a bounded time. The program must not
# crash or hang, must still answer afterwards, and its record must replay as
# the moves played, the last one marked on the board. Take-backs are left
# out (the Matta button and the overlay's Matta cell), so the record is one
# game from the initial position.
#   bash SoakTest.sh TessaroWin32.exe [SECONDS] [SEED]
source "$(dirname "$0")/harness.sh"
exe=${1:?"usage: SoakTest.sh TessaroWin32.exe [SECONDS] [SEED]"}
seconds=${2:-${E2E_SOAK_SECONDS:-60}}
seed=${3:-${E2E_SOAK_SEED:-13579}}
RANDOM=$seed
e2e_setup
e2e_start "$exe"
e2e_wait_match_dialog
e2e_answer "the match dialog" Escape
e2e_log "soak of $seconds s, seed $seed"

rnd() { echo $((RANDOM % $1)); }
# Every action goes to the soak log (kept with the artifacts of a failure).
act() {
    echo "$(e2e_elapsed) lines=$(e2e_kifu_lines) $*" >> "$E2E_TMP/soak.log"
    "$@"
}
# A random client point outside the Matta button and the overlay's Matta cell.
point() {
    local x y
    while true; do
        x=$(rnd 832)
        y=$(rnd 640)
        ((x >= 448 && x < 576 && y >= 224 && y < 352)) && continue
        ((x >= 480 && x < 608 && y >= 384 && y < 512)) && continue
        echo "$x $y"
        return
    done
}
# A random point on the board layer's grid: the 5 columns of the 7 rows.
grid_point() { echo $((64 + $(rnd 320))) $((64 + $(rnd 448))); }

# Answers every box, dialog and menu that is open, at random where there is
# a choice ("Best Move": play or not); fails when one does not close.
answer_all() {
    local w title n=0
    while e2e_find_other; do
        w=$E2E_FOUND
        title=$(e2e_title "$w")
        echo "$(e2e_elapsed) lines=$(e2e_kifu_lines) answer \"$title\"" >> "$E2E_TMP/soak.log"
        xdotool windowactivate --sync "$w" > /dev/null 2>&1 || true
        case $title in
            "Best Move") if [ "$(rnd 2)" -eq 0 ]; then e2e_key Return; else e2e_key Escape; fi ;;
            "対局設定" | "") e2e_key Escape ;;
            *) e2e_key Return ;;
        esac
        e2e_poll 5 eval '! xdotool search --onlyvisible --pid "$E2E_APP_PID" 2> /dev/null | grep -qx "$w"' ||
            e2e_fail "the window \"$title\" did not close"
        n=$((n + 1))
        [ "$n" -lt 20 ] || e2e_fail "windows kept opening"
    done
}

actions=0
end=$(($(date +%s) + seconds))
while [ "$(date +%s)" -lt "$end" ]; do
    e2e_running || e2e_fail "the program ended after $actions actions"
    r=$(rnd 100)
    if ((r < 30)); then
        act e2e_click $(grid_point)
    elif ((r < 55)); then
        act e2e_drag $(grid_point) $(grid_point)
    elif ((r < 62)); then
        read -r x1 y1 <<< "$(point)"
        read -r x2 y2 <<< "$(point)"
        act xdotool mousemove $((E2E_OX + x1)) $((E2E_OY + y1)) mousedown 1 \
            mousemove $((E2E_OX + x2)) $((E2E_OY + y2)) mouseup 1
    elif ((r < 70)); then
        act e2e_click $((448 + $(rnd 128))) $((64 + $(rnd 128))) # the die box
    elif ((r < 80)); then
        while true; do
            read -r x y <<< "$(point)"
            ((x >= 224 && x < 608 && y >= 128 && y < 512)) && break
        done
        act e2e_click "$x" "$y" # the dice overlay, where it opens
    elif ((r < 86)); then
        act e2e_click $(rnd 448) $((128 + $(rnd 320))) # where the promotion panel opens
    elif ((r < 90)); then
        act e2e_click $((608 + $(rnd 128))) $((64 + $(rnd 128))) # "AI Think."
    elif ((r < 96)); then
        e2e_focus
        case $(rnd 7) in
            0) act e2e_key alt+f Escape Escape ;;
            1) act e2e_key alt+b "$(rnd 4)" ;;
            2) act e2e_key alt+w "$(rnd 4)" ;;
            3) act e2e_key alt+d Escape Escape ;;
            4) act e2e_key alt+t Escape Escape ;;
            5) act e2e_key alt+m ;;
            6) act e2e_key "$(echo Left Right Home End | cut -d' ' -f$((1 + $(rnd 4))))" ;;
        esac
    else
        act e2e_click $(point)
    fi
    actions=$((actions + 1))
    answer_all
done
e2e_log "$actions actions, $(e2e_kifu_lines) moves recorded"

# Calm the window down: answer what is open, make both sides persons (a
# Level item makes its side a computer that plays on by itself), close an
# open overlay by a choice, return from a past position the move list may
# show, clear the selection, and let a computer finish a move it is making.
answer_all
e2e_focus
e2e_key alt+b m
answer_all
e2e_focus
e2e_key alt+w m
for _ in 1 2 3; do
    answer_all
    e2e_focus
    e2e_key End
    e2e_shot calm
    if [ "$(e2e_pixel calm 220 124)" = "255 0 0" ]; then
        e2e_click 288 192 # dice overlay: face 1
    elif panel=$(e2e_find_promotion_panel calm); then
        read -r px py <<< "$panel"
        e2e_click $((px + 6 + 32)) $((py + 30 + 32)) # promotion panel: the first form
    fi
    e2e_click 800 600
    e2e_wait_quiet 30
done
answer_all
e2e_running || e2e_fail "the program ended"

# Still answering: a menu opens and closes.
e2e_focus
e2e_key alt+f
e2e_wait_other "the File menu after the soak" > /dev/null
e2e_key Escape Escape
e2e_wait_no_other "the File menu"

e2e_replay_record "$(e2e_kifu)"
if [ "$(e2e_kifu_lines)" -gt 0 ]; then
    e2e_shot end
    e2e_check_last_move_marked end
fi
e2e_log "passed: $(e2e_kifu_lines) moves"
