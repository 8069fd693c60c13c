#!/usr/bin/env bash
# The game window on a screen of 150 % or 200 %: the prefix's LogPixels at
# the given density, the client area the 832 x 640 frame times the scale,
# the frame filling it to its last pixel, and clicks at scaled coordinates
# landing where they land at 100 %: the die box, a face of the dice
# overlay at its first pixel, a board square at its first and last pixel.
#   bash DpiTest.sh TessaroWin32.exe DPI
E2E_DPI=${2:?"usage: DpiTest.sh TessaroWin32.exe DPI"}
# A screen that holds the window at 200 %.
E2E_SCREEN=2560x1600x24
source "$(dirname "$0")/harness.sh"
exe=$1

# The screen pixel on which a frame pixel's centre falls: it maps back to
# that frame pixel.
at() { echo $((((2 * $1 + 1) * E2E_DPI) / 192)); }
# Clicks a frame point at its scaled place.
click_frame() { e2e_click "$(at "$1")" "$(at "$2")"; }

e2e_setup
e2e_start "$exe"

# The window around the client area: the menu bar above it and the client
# edge on every side, no wider than a few pixels.
info=$(LC_ALL=C xwininfo -id "$E2E_WIN")
w=$(sed -n "s/^ *Width: *//p" <<< "$info")
h=$(sed -n "s/^ *Height: *//p" <<< "$info")
edge=$(((w - E2E_WIDTH) / 2))
[ $((w - E2E_WIDTH)) -ge 0 ] && [ "$edge" -le 4 ] && [ $((h - E2E_HEIGHT - 2 * edge)) -gt 10 ] ||
    e2e_fail "the window is ${w}x$h for a client area of ${E2E_WIDTH}x$E2E_HEIGHT"

e2e_wait_match_dialog
# Black chooses its die by hand; white's computer does not move by itself.
e2e_match_settings "$E2E_BLACK_DICE_MANUAL" "$E2E_WHITE_START_MANUAL"

# The frame reaches the client area's corners and no further: the board
# layer's white corners on the left, the black of the right-hand side on the
# right; beyond the last column and row lies the client edge.
e2e_wait_shows 5 start "0 0 255 255 255" "0 $((E2E_HEIGHT - 1)) 255 255 255" \
    "$((E2E_WIDTH - 1)) 0 0 0 0" "$((E2E_WIDTH - 1)) $((E2E_HEIGHT - 1)) 0 0 0"
import -window root -crop "1x1+$((E2E_OX + E2E_WIDTH))+$((E2E_OY + E2E_HEIGHT - 1))" +repage \
    -depth 8 "rgb:$E2E_TMP/right.rgb"
import -window root -crop "1x1+$((E2E_OX + E2E_WIDTH - 1))+$((E2E_OY + E2E_HEIGHT))" +repage \
    -depth 8 "rgb:$E2E_TMP/below.rgb"
for beyond in right below; do
    [ "$(od -An -tu1 "$E2E_TMP/$beyond.rgb" | xargs)" != "0 0 0" ] ||
        e2e_fail "the frame's black reaches $beyond of the ${E2E_WIDTH}x$E2E_HEIGHT client area"
done
e2e_png start > /dev/null

# The die box (frame 448..575, 64..191) opens the dice overlay; face 1 is
# its first cell, from frame pixel (224, 128): clicked at that very pixel.
click_frame 512 128
# Its red frame above it (frame y 124..127) lies on the black between
# the die box and "AI Think.".
e2e_wait_shows 5 overlay "$(at 590) $(at 125) 255 0 0"
click_frame 224 128
# The overlay closes.
e2e_wait_shows 5 face1 "$(at 590) $(at 125) 0 0 0"
e2e_png face1 > /dev/null

# Die 1: the bishop on 2e (frame 256..319, 384..447) goes to 1d (320..383,
# 320..383) in click mode: select it at its square's first pixel, then the
# target twice at its last pixel.
click_frame 256 384
e2e_settle 0.3
click_frame 383 383
e2e_settle 0.3
[ "$(e2e_kifu_lines)" -eq 0 ] || e2e_fail "a move was played before the target was confirmed"
click_frame 383 383
e2e_wait_kifu 1 5
[ "$(e2e_record | head -1)" = "2514  B (x--) " ] ||
    e2e_fail "the move clicked at ${E2E_DPI} dpi was recorded as \"$(e2e_record | head -1)\""
e2e_wait_quiet
e2e_shot moved
e2e_png moved > /dev/null
e2e_log "client ${E2E_WIDTH}x$E2E_HEIGHT at $E2E_DPI dpi; the clicked move was played"
