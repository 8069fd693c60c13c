#!/usr/bin/env bash
# Computer against computer: both sides roll and move by themselves (set in
# the match dialog), at the level chosen in the menus while the game runs.
# The game is played to its end ("CHECK MATE" / "GAME OVER") or to 300
# plies; meanwhile the window keeps answering its menu, and afterwards the
# record holds one line per ply that replays from the initial position.
#   bash SelfPlayTest.sh TessaroWin32.exe [LEVEL]
# LEVEL (0 to 5, default 0) is chosen for both sides from the menus; level 0
# plays long games (about 120 plies), the default level short ones.
source "$(dirname "$0")/harness.sh"
exe=${1:?"usage: SelfPlayTest.sh TessaroWin32.exe [LEVEL]"}
level=${2:-0}
plies=300
e2e_setup
e2e_start "$exe"
e2e_wait_match_dialog
e2e_match_settings "$E2E_BLACK_START_AUTO"
e2e_wait_kifu 1 10

# Opens a menu of the menu bar by its accelerator and closes it again: the
# popup appears only while the window's message loop runs.
answers_menu() {
    e2e_focus
    e2e_key "alt+$1"
    e2e_wait_other "the menu opened with alt+$1 during the game" > /dev/null
    e2e_key Escape Escape
    e2e_wait_no_other "the menu opened with alt+$1"
}

# The levels of both sides, from the menus, while the game runs.
for side in b w; do
    e2e_focus
    e2e_key "alt+$side"
    e2e_wait_other "the menu opened with alt+$side" > /dev/null
    e2e_key "$level"
    e2e_wait_no_other "the menu opened with alt+$side"
done

over=
t0=$(date +%s)
checked=0
while true; do
    if e2e_find_titled "GAME OVER"; then
        over=1
        break
    fi
    lines=$(e2e_kifu_lines)
    [ "$lines" -lt "$plies" ] || break
    e2e_running || e2e_fail "the program ended during the game, after $lines plies"
    [ $(($(date +%s) - t0)) -lt 360 ] || e2e_fail "the game did not end nor reach $plies plies in 360 s ($lines plies)"
    if [ $((lines / 25)) -gt "$checked" ]; then
        checked=$((lines / 25))
        answers_menu f
    fi
    sleep 0.1
done
lines=$(e2e_kifu_lines)
e2e_log "$lines plies in $(($(date +%s) - t0)) s, $([ -n "$over" ] && echo "ended by checkmate" || echo "stopped at $plies")"

if [ -n "$over" ]; then
    e2e_answer "the GAME OVER box" Return
    # Nothing more is played once the side to move has no move.
    e2e_settle 1
    [ "$(e2e_kifu_lines)" -eq "$lines" ] || e2e_fail "moves were played after the game was over"
fi
e2e_replay_record "$(e2e_kifu)"
e2e_running || e2e_fail "the program ended"
answers_menu f
e2e_shot end
e2e_png end > /dev/null
e2e_focus
e2e_key alt+F4
rc=$(e2e_wait_exit 15)
[ "$rc" -eq 0 ] || e2e_fail "the program ended with code $rc"
e2e_log "passed"
