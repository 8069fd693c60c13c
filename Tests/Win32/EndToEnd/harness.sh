# X-level test harness for the game window: sourced by the end-to-end tests.
#
# Each test runs the real TessaroWin32.exe under Wine with real X input, in a
# world of its own, so that tests can run in parallel:
#   - a temporary folder (the program's working folder, where it writes
#     "Kifu.txt", plus screenshots),
#   - a fresh copy of the project's Japanese Wine prefix (scripts/wine-prefix.sh)
#     with a persistent wineserver,
#   - its own Xvfb display (1280x1024x24, picked by -displayfd) with openbox.
#
#   source harness.sh
#   e2e_setup                       # folder, prefix, display, window manager
#   e2e_start "$exe"                # start the program, find its window
#   e2e_click X Y / e2e_drag X1 Y1 X2 Y2 / e2e_key alt+f x
#   e2e_shot NAME                   # client area as raw RGB in $E2E_TMP/NAME.rgb
#   e2e_pixel NAME X Y              # "R G B" of a client pixel of that shot
#   e2e_check_pixel NAME X Y R G B  # fails the test when it differs
#   e2e_answer WHAT KEYS...         # answer the box or dialog that opened
#   e2e_replay_record FILE          # the record must replay from the start
#
# Coordinates are client coordinates of the 832 x 640 client area; a test
# that sets E2E_DPI (dots per inch, 96 = 100 %) before sourcing the harness
# runs with the prefix's LogPixels at that density, and its client area is
# the frame scaled by E2E_DPI / 96 (E2E_WIDTH x E2E_HEIGHT). Every wait
# is a poll with a bound (e2e_poll); a test fails with a message naming what
# did not happen, and the screenshots of a failed test are kept as PNG files,
# with the record and the logs (the program's standard error included), in
# $E2E_ARTIFACTS when that is set. The cleanup on exit stops only what the
# harness started: the program, the wineserver of the test's own prefix,
# openbox and Xvfb, each by its own pid or prefix.

set -euo pipefail

E2E_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
# shellcheck source=../../../scripts/x-display.sh
source "$E2E_ROOT/scripts/x-display.sh"
E2E_DPI=${E2E_DPI:-96}
# The client area: the 832 x 640 frame at the test's density, rounded to the
# nearest pixel as the game rounds it.
readonly E2E_WIDTH=$(((832 * E2E_DPI * 2 + 96) / 192)) E2E_HEIGHT=$(((640 * E2E_DPI * 2 + 96) / 192))
readonly E2E_TITLE="Tessaro (WIN32)"

E2E_TMP=
E2E_APP_PID=
E2E_WIN=
E2E_OX=
E2E_OY=
E2E_FAILED=0
E2E_NAME=$(basename "$0" .sh)

# Prints a line to the test log with the seconds since the test began.
e2e_log() { printf "[%6s %s] %s\n" "$(e2e_elapsed)" "$E2E_NAME" "$*" >&2; }
e2e_elapsed() {
    local ms=$((($(date +%s%N) - E2E_T0) / 1000000))
    printf "%d.%02d" $((ms / 1000)) $((ms % 1000 / 10))
}
E2E_T0=$(date +%s%N)

# Fails the test with a message.
e2e_fail() {
    E2E_FAILED=1
    e2e_log "FAIL: $*"
    exit 1
}

# Polls a command every 50 ms until it succeeds or the bound (seconds) passes.
# Bounds are stretched by E2E_TIME_SCALE (default 3): a poll that succeeds
# costs no more for it, and a machine loaded by the other tests running in
# parallel gets room before a slow answer counts as none.
e2e_poll() {
    local bound=$1
    shift
    x_display_poll $((${bound%.*} * ${E2E_TIME_SCALE:-3})) "$@"
}

# --- world: folder, prefix, display ---------------------------------------

e2e_setup() {
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tessaro-e2e.XXXXXX")
    [ -z "${E2E_ARTIFACTS:-}" ] || rm -rf "$E2E_ARTIFACTS"
    mkdir -p "$E2E_TMP/work"
    trap e2e_cleanup EXIT
    trap 'e2e_fail "interrupted"' INT TERM

    local prefix
    prefix=$(bash "$E2E_ROOT/scripts/wine-prefix.sh" --copy "$E2E_TMP/prefix") ||
        e2e_fail "the Wine prefix cannot be prepared"
    source "$E2E_ROOT/scripts/wine-env.sh" --prefix "$prefix"

    x_display_start "$E2E_TMP" "${E2E_SCREEN:-1280x1024x24}" ||
        e2e_fail "no X display with a window manager could be started"

    # A persistent server makes each start of the program quick; a crash of
    # the program ends it with an exit code instead of a debugger dialog.
    wineserver -p
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        > /dev/null 2>&1 || e2e_fail "cannot configure the Wine prefix"
    # The screen density Wine reads first (the user's LogPixels).
    if [ "$E2E_DPI" -ne 96 ]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$E2E_DPI" /f \
            > /dev/null 2>&1 || e2e_fail "cannot set the prefix's LogPixels to $E2E_DPI"
    fi
    e2e_log "display $DISPLAY, prefix $WINEPREFIX"
}

e2e_cleanup() {
    local rc=$?
    [ "$E2E_FAILED" -eq 0 ] || rc=1
    if [ -n "$E2E_APP_PID" ] && kill -0 "$E2E_APP_PID" 2> /dev/null; then
        kill "$E2E_APP_PID" 2> /dev/null || true
    fi
    if [ -n "${WINEPREFIX:-}" ] && [ "$WINEPREFIX" = "$E2E_TMP/prefix" ]; then
        wineserver -k 2> /dev/null || true
    fi
    x_display_stop
    if [ "$rc" -ne 0 ] && [ -n "${E2E_ARTIFACTS:-}" ] && [ -n "$E2E_TMP" ]; then
        mkdir -p "$E2E_ARTIFACTS"
        local f
        for f in "$E2E_TMP"/*.rgb; do
            [ -e "$f" ] || continue
            convert -size ${E2E_WIDTH}x${E2E_HEIGHT} -depth 8 "rgb:$f" \
                "$E2E_ARTIFACTS/$(basename "$f" .rgb).png" 2> /dev/null || true
        done
        [ ! -f "$E2E_TMP/work/Kifu.txt" ] || cp "$E2E_TMP/work/Kifu.txt" "$E2E_ARTIFACTS/"
        for f in "$E2E_TMP"/*.log; do [ ! -e "$f" ] || cp "$f" "$E2E_ARTIFACTS/"; done
        e2e_log "screenshots and record kept in $E2E_ARTIFACTS"
    fi
    [ -z "$E2E_TMP" ] || [ -n "${E2E_KEEP:-}" ] || rm -rf "$E2E_TMP"
    exit "$rc"
}

# --- the program and its windows ------------------------------------------

# Lists the visible X windows of the program, one id a line.
e2e_windows() { xdotool search --onlyvisible --pid "$E2E_APP_PID" 2> /dev/null || true; }

# Prints a window's _NET_WM_NAME (UTF-8; WM_NAME holds "????" for Japanese).
e2e_title() {
    LC_ALL=C.UTF-8 xprop -id "$1" -notype _NET_WM_NAME 2> /dev/null |
        sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'
}

# Finds the visible window of the program with the given title; sets E2E_FOUND.
e2e_find_titled() {
    local w
    for w in $(e2e_windows); do
        if [ "$(e2e_title "$w")" = "$1" ]; then
            E2E_FOUND=$w
            return 0
        fi
    done
    return 1
}

# Waits for a window of the program with the given title; prints its id.
e2e_wait_titled() {
    local bound=${2:-10}
    E2E_FOUND=
    e2e_poll "$bound" e2e_find_titled "$1" || e2e_fail "no window titled \"$1\" within ${bound} s"
    echo "$E2E_FOUND"
}

# Finds a visible window of the program other than the main window (a message
# box, a dialog or a menu popup); sets E2E_FOUND to the first one.
e2e_find_other() {
    local w
    for w in $(e2e_windows); do
        [ "$w" = "$E2E_WIN" ] && continue
        E2E_FOUND=$w
        return 0
    done
    return 1
}
e2e_no_other() { ! e2e_find_other; }

# Waits for a window of the program beside the main one; prints its id.
e2e_wait_other() {
    local bound=${2:-10}
    E2E_FOUND=
    e2e_poll "$bound" e2e_find_other || e2e_fail "no $1 appeared within ${bound} s"
    echo "$E2E_FOUND"
}

# Waits until only the main window is left.
e2e_wait_no_other() {
    e2e_poll "${2:-10}" e2e_no_other || e2e_fail "$1 did not close"
}

# Starts the program in the working folder and waits for its main window;
# sets E2E_APP_PID and E2E_WIN, and the client origin E2E_OX, E2E_OY.
e2e_start() {
    local exe=$1
    (cd "$E2E_TMP/work" && exec wine "$exe" > "$E2E_TMP/app.log" 2>&1) &
    E2E_APP_PID=$!
    E2E_WIN=$(e2e_wait_titled "$E2E_TITLE" 20)
    e2e_client_origin
    e2e_log "window $E2E_WIN, pid $E2E_APP_PID, client origin ($E2E_OX, $E2E_OY)"
}

# Works out the client origin on the screen. The X window of the program holds
# the Win32 window without what the window manager draws (caption, border):
# the menu bar and the client edge above the client area, the client edge on
# the other three sides, as wide on each. So the geometry alone gives the
# origin, whatever the height of the menu font.
e2e_client_origin() {
    local info x y w h edge
    info=$(LC_ALL=C xwininfo -id "$E2E_WIN")
    x=$(sed -n "s/^ *Absolute upper-left X: *//p" <<< "$info")
    y=$(sed -n "s/^ *Absolute upper-left Y: *//p" <<< "$info")
    w=$(sed -n "s/^ *Width: *//p" <<< "$info")
    h=$(sed -n "s/^ *Height: *//p" <<< "$info")
    edge=$(((w - E2E_WIDTH) / 2))
    E2E_OX=$((x + edge))
    E2E_OY=$((y + h - E2E_HEIGHT - edge))
}

# Tests whether the program is still running.
e2e_running() { kill -0 "$E2E_APP_PID" 2> /dev/null; }
e2e_exited() { ! e2e_running; }

# Waits for the program to end and prints its exit code.
e2e_wait_exit() {
    e2e_poll "${1:-10}" e2e_exited || e2e_fail "the program did not end within ${1:-10} s"
    local rc=0
    wait "$E2E_APP_PID" || rc=$?
    E2E_APP_PID=
    echo "$rc"
}

# --- input ----------------------------------------------------------------

# Moves the pointer to a client point.
e2e_move() { xdotool mousemove "$((E2E_OX + $1))" "$((E2E_OY + $2))"; }

# Clicks the left button at a client point.
e2e_click() { xdotool mousemove "$((E2E_OX + $1))" "$((E2E_OY + $2))" click 1; }

# Presses, drags through the midpoint and releases the left button.
e2e_drag() {
    local x1=$((E2E_OX + $1)) y1=$((E2E_OY + $2)) x2=$((E2E_OX + $3)) y2=$((E2E_OY + $4))
    xdotool mousemove "$x1" "$y1" mousedown 1 \
        mousemove "$(((x1 + x2) / 2))" "$(((y1 + y2) / 2))" \
        mousemove "$x2" "$y2" mouseup 1
}

# Types keys (xdotool names: alt+f, Return, Escape, Tab, space) one after
# another into the focused window.
e2e_key() { xdotool key --delay 30 "$@"; }

# Gives the main window the keyboard focus.
e2e_focus() { xdotool windowactivate --sync "$E2E_WIN" > /dev/null 2>&1 || true; }

# Sends keys to the program's window W until only the main window is left.
# Under load Wine now and then loses the keys sent to a window just
# activated: while W itself is still open after a while, they go to it
# again, three times at most.
e2e_keys_to_close() {
    local what=$1 w=$2
    shift 2
    local try
    for try in 1 2 3; do
        xdotool windowactivate --sync "$w" > /dev/null 2>&1 || true
        e2e_key "$@"
        e2e_poll 3 e2e_no_other && return 0
        xdotool getwindowname "$w" > /dev/null 2>&1 || break
        e2e_log "$what is still open: keys $* again"
    done
    e2e_wait_no_other "$what"
}

# Answers the message box or dialog that is open with keys, and waits until
# it has closed; fails when none is open.
e2e_answer() {
    local what=$1
    shift
    local w
    w=$(e2e_wait_other "$what")
    e2e_keys_to_close "$what" "$w" "$@"
}

# --- screenshots and pixels -----------------------------------------------

# Takes a screenshot of the client area as raw RGB: $E2E_TMP/NAME.rgb.
e2e_shot() {
    import -window root -crop "${E2E_WIDTH}x${E2E_HEIGHT}+$E2E_OX+$E2E_OY" +repage \
        -depth 8 "rgb:$E2E_TMP/$1.rgb"
}

# Saves a taken screenshot as PNG beside it (for a person to look at).
e2e_png() {
    convert -size ${E2E_WIDTH}x${E2E_HEIGHT} -depth 8 "rgb:$E2E_TMP/$1.rgb" "$E2E_TMP/$1.png"
    echo "$E2E_TMP/$1.png"
}

# Prints "R G B" of a client pixel of a screenshot.
e2e_pixel() {
    od -An -tu1 -v -j $((($3 * E2E_WIDTH + $2) * 3)) -N 3 "$E2E_TMP/$1.rgb" | xargs
}

# Fails unless a client pixel of a screenshot has the given colour.
e2e_check_pixel() {
    local got
    got=$(e2e_pixel "$1" "$2" "$3")
    [ "$got" = "$4 $5 $6" ] || e2e_fail "$1: pixel ($2, $3) is ($got), expected ($4 $5 $6)"
}

# Prints the distinct colours of a client rectangle of a screenshot, one
# "R G B" a line (a single line for a solid rectangle).
e2e_rect_colours() {
    local shot=$1 x=$2 y=$3 w=$4 h=$5 r
    for ((r = y; r < y + h; r++)); do
        od -An -tu1 -v -w3 -j $(((r * E2E_WIDTH + x) * 3)) -N $((w * 3)) "$E2E_TMP/$shot.rgb"
    done | awk '{ print $1, $2, $3 }' | sort -u
}

# Fails unless a client rectangle of a screenshot is one solid colour.
e2e_check_rect() {
    local got
    got=$(e2e_rect_colours "$1" "$2" "$3" "$4" "$5")
    [ "$got" = "$6 $7 $8" ] ||
        e2e_fail "$1: rectangle ($2, $3) ${4}x$5 is not solid ($6 $7 $8): $(head -3 <<< "$got" | paste -sd,)"
}

# Prints "R G B" of a pixel of one of the game's 24-bit sprite sheets
# (bottom-up BMP files of Bin/Win32/Resources), for expected colours.
e2e_sheet_pixel() {
    local file=$E2E_ROOT/Bin/Win32/Resources/$1.bmp x=$2 y=$3 w h off stride
    read -r off < <(od -An -tu4 -j 10 -N 4 "$file")
    read -r w h < <(od -An -td4 -j 18 -N 8 "$file")
    stride=$(((w * 3 + 3) / 4 * 4))
    od -An -tu1 -v -j $((off + (h - 1 - y) * stride + x * 3)) -N 3 "$file" |
        awk '{ print $3, $2, $1 }'
}

# Tests whether a screenshot, taken now, shows every listed pixel
# ("X Y R G B" each) at the client origin; used to wait for a frame.
e2e_shows() {
    local shot=$1
    shift
    e2e_shot "$shot" || return 1
    local point
    for point in "$@"; do
        set -- $point
        [ "$(e2e_pixel "$shot" "$1" "$2")" = "$3 $4 $5" ] || return 1
    done
}

# Waits until the client area shows every listed pixel ("X Y R G B" each).
e2e_wait_shows() {
    local bound=$1 shot=$2
    shift 2
    e2e_poll "$bound" e2e_shows "$shot" "$@" ||
        e2e_fail "$shot: the window did not show the expected pixels within ${bound} s: $*"
}

# --- the game record ------------------------------------------------------

e2e_kifu() { echo "$E2E_TMP/work/Kifu.txt"; }
# Prints the record's lines (the program writes Windows line ends).
e2e_record() { tr -d "\r" < "$(e2e_kifu)"; }
e2e_kifu_lines() { if [ -f "$(e2e_kifu)" ]; then wc -l < "$(e2e_kifu)"; else echo 0; fi; }
e2e_kifu_has() { [ "$(e2e_kifu_lines)" -ge "$1" ]; }

# Waits until the record holds at least N lines.
e2e_wait_kifu() {
    e2e_poll "${2:-10}" e2e_kifu_has "$1" ||
        e2e_fail "the record holds $(e2e_kifu_lines) lines, expected $1 within ${2:-10} s"
}

# --- the match dialog -----------------------------------------------------

# Waits for the match dialog "対局設定" and sets E2E_DLG to its window.
e2e_wait_match_dialog() { E2E_DLG=$(e2e_wait_titled "対局設定" "${1:-10}"); }

# Clicks the middle of a dialog control given by its rectangle in dialog
# units (x, y, width, height of the resource). The dialog's client area is
# 344 x 232 units; scaling by its size on the screen keeps the click right
# whatever the dialog font is.
e2e_dialog_click() {
    local info x y w h
    info=$(LC_ALL=C xwininfo -id "$E2E_DLG")
    x=$(sed -n "s/^ *Absolute upper-left X: *//p" <<< "$info")
    y=$(sed -n "s/^ *Absolute upper-left Y: *//p" <<< "$info")
    w=$(sed -n "s/^ *Width: *//p" <<< "$info")
    h=$(sed -n "s/^ *Height: *//p" <<< "$info")
    xdotool mousemove "$((x + ($1 * 2 + $3) * w / 688))" "$((y + ($2 * 2 + $4) * h / 464))" click 1
}

# Radio buttons of the match dialog, as dialog-unit rectangles.
readonly E2E_BLACK_DICE_AUTO="72 52 40 12" E2E_BLACK_DICE_MANUAL="116 52 40 12"
readonly E2E_BLACK_START_AUTO="72 84 40 12" E2E_BLACK_START_MANUAL="116 84 40 12"
readonly E2E_WHITE_DICE_AUTO="240 52 40 12" E2E_WHITE_DICE_MANUAL="284 52 40 12"
readonly E2E_WHITE_START_AUTO="240 84 40 12" E2E_WHITE_START_MANUAL="284 84 40 12"

# Sets the listed radio buttons of the open match dialog and confirms it
# with Return (OK); waits until it has closed.
#   e2e_match_settings "$E2E_BLACK_DICE_MANUAL" "$E2E_WHITE_START_MANUAL"
e2e_match_settings() {
    local r
    for r in "$@"; do
        # shellcheck disable=SC2086
        e2e_dialog_click $r
    done
    e2e_keys_to_close "the match dialog" "$E2E_DLG" Return
}

# --- the board --------------------------------------------------------------

# Prints the client x and y of the top-left pixel of a board square, given as
# file (column 1..5 from black's right) and rank (row 1..5 from the top).
e2e_square() { echo "$(((6 - $1) * 64)) $((($2 + 1) * 64))"; }

# Tests whether a client rectangle of a screenshot equals a rectangle of one
# of the sprite sheets pixel for pixel.
e2e_same_as_sheet() {
    local shot=$1 x=$2 y=$3 w=$4 h=$5 sheet=$6 sx=$7 sy=$8
    cmp -s <(convert -size ${E2E_WIDTH}x${E2E_HEIGHT} -depth 8 "rgb:$E2E_TMP/$shot.rgb" \
        -crop "${w}x$h+$x+$y" +repage -depth 8 rgb:-) \
        <(convert "$E2E_ROOT/Bin/Win32/Resources/$sheet.bmp" \
            -crop "${w}x$h+$sx+$sy" +repage -depth 8 rgb:-)
}

# Fails unless a client rectangle of a screenshot equals a sheet rectangle.
e2e_check_sheet() {
    e2e_same_as_sheet "$@" ||
        e2e_fail "$1: client ($2, $3) ${4}x$5 does not show $6.bmp ($7, $8)"
}

# Prints "lit" or "dark" for a square that holds no piece and no last-move
# mark: its middle pixel is the board sheet's own, or that pixel halved by the
# darkening (black blended at one half).
e2e_square_light() {
    local shot=$1 x y got sheet r g b
    read -r x y <<< "$(e2e_square "$2" "$3")"
    got=$(e2e_pixel "$shot" $((x + 32)) $((y + 32)))
    sheet=$(e2e_sheet_pixel board $((x + 32)) $((y + 32)))
    read -r r g b <<< "$sheet"
    if [ "$got" = "$sheet" ]; then
        echo lit
    elif [ "$got" = "$((r >> 1)) $((g >> 1)) $((b >> 1))" ]; then
        echo dark
    else
        echo "neither ($got, sheet $sheet)"
    fi
}

# Replays a game record from the initial position and fails at the first
# line that does not follow: its format (coordinates, promotion mark, piece
# names), the side to move (black first, then alternating), the piece named
# as moved being on the origin square, the piece named as taken being on the
# destination, a dropped piece being in hand and its square empty. Valid for
# records without undo. With "board" as second argument, prints the squares
# of the final position, "FILE RANK NAME" a line (NAME as in the record);
# with "sfen", the final position as SFEN text.
e2e_replay_record() {
    local file=$1 out
    out=$(LC_ALL=C awk -v dump="${2:-}" '
        function fail(msg) { printf "line %d \"%s\": %s\n", NR, $0, msg; bad = 1; exit 1 }
        function side_of(p) { return (p ~ /[A-Z]/) ? "b" : "w" }
        BEGIN {
            b["5,1"] = " r"; b["4,1"] = " b"; b["3,1"] = " s"; b["2,1"] = " g"; b["1,1"] = " k"
            b["1,2"] = " p"; b["5,4"] = " P"
            b["5,5"] = " K"; b["4,5"] = " G"; b["3,5"] = " S"; b["2,5"] = " B"; b["1,5"] = " R"
        }
        {
            mover = (NR % 2 == 1) ? "b" : "w"
            if ($0 ~ /^[1-5][1-5][1-5][1-5][+ ][ +][PLNSGBRKplnsgbrk] \(x(--|[ +][PLNSGBRKplnsgbrk])\) $/) {
                src = substr($0, 1, 1) "," substr($0, 2, 1)
                dst = substr($0, 3, 1) "," substr($0, 4, 1)
                prom = substr($0, 5, 1); name = substr($0, 6, 2); cap = substr($0, 11, 2)
                if (side_of(name) != mover) fail("not the side to move")
                if (b[src] != name) fail("the origin holds \"" b[src] "\"")
                if (cap == "--") { if (b[dst] != "") fail("the destination holds \"" b[dst] "\"") }
                else {
                    if (b[dst] != cap) fail("the destination holds \"" b[dst] "\"")
                    if (side_of(cap) == mover) fail("takes its own piece")
                    letter = substr(cap, 2, 1)
                    hand[mover, toupper(letter)]++
                }
                if (prom == "+") {
                    if (substr(name, 1, 1) == "+") fail("promotes a promoted piece")
                    name = "+" substr(name, 2, 1)
                }
                b[dst] = name; b[src] = ""
            } else if ($0 ~ /^[PSGBRKpsgbrk]\*[1-5][1-5]    \(x--\) $/) {
                letter = substr($0, 1, 1); dst = substr($0, 3, 1) "," substr($0, 4, 1)
                if (side_of(letter) != mover) fail("not the side to move")
                if (hand[mover, toupper(letter)] < 1) fail("the piece is not in hand")
                if (b[dst] != "") fail("the square holds \"" b[dst] "\"")
                hand[mover, toupper(letter)]--; b[dst] = " " letter
            } else fail("not a record line")
        }
        END {
            if (bad) exit bad
            if (dump == "board") {
                for (sq in b) if (b[sq] != "") { split(sq, fr, ","); print fr[1], fr[2], b[sq] }
            } else if (dump == "sfen") {
                s = ""
                for (r = 1; r <= 5; r++) {
                    e = 0
                    for (f = 5; f >= 1; f--) {
                        p = b[f "," r]
                        if (p == "") { e++; continue }
                        if (e) { s = s e; e = 0 }
                        s = s (substr(p, 1, 1) == "+" ? "+" : "") substr(p, 2, 1)
                    }
                    if (e) s = s e
                    if (r < 5) s = s "/"
                }
                h = ""
                for (i = 1; i <= 10; i++) {
                    who = i <= 5 ? "b" : "w"; L = substr("RBGSP", (i - 1) % 5 + 1, 1)
                    n = hand[who, L]
                    if (n > 0) h = h (n > 1 ? n : "") (who == "b" ? L : tolower(L))
                }
                print s, (NR % 2 == 0 ? "b" : "w"), (h == "" ? "-" : h), 1
            }
        }' < <(tr -d "\r" < "$file")) || e2e_fail "the record does not replay: $out"
    [ -z "$out" ] || echo "$out"
}

# Waits until the record has not changed for the given seconds (no move is
# being played); bounded by the second argument.
e2e_wait_record_still() {
    local still=$1 bound=$2 end last now since
    end=$(($(date +%s) + bound))
    last=$(e2e_kifu_lines)
    since=$(date +%s%N)
    while [ "$(date +%s)" -lt "$end" ]; do
        sleep 0.1
        now=$(e2e_kifu_lines)
        if [ "$now" != "$last" ]; then
            last=$now
            since=$(date +%s%N)
        elif [ $((($(date +%s%N) - since) / 1000000)) -ge $((still * 1000)) ]; then
            return 0
        fi
    done
    e2e_fail "the record kept changing for ${bound} s"
}

# Waits until a client rectangle shows a sheet rectangle (a fresh screenshot
# each try), then leaves that screenshot in $E2E_TMP/SHOT.rgb.
e2e_shows_sheet() { e2e_shot "$1" && e2e_same_as_sheet "$@"; }
e2e_wait_sheet() {
    local bound=$1
    shift
    e2e_poll "$bound" e2e_shows_sheet "$@" ||
        e2e_fail "$1: client ($2, $3) ${4}x$5 did not come to show $6.bmp ($7, $8) within ${bound} s"
}

# Tests whether a square shows a last-move mark: its corner pixel (where a
# piece picture is white and keyed out) is the mark's red, or that red halved
# by the darkening.
e2e_square_marked() {
    local x y got
    read -r x y <<< "$(e2e_square "$2" "$3")"
    got=$(e2e_pixel "$1" $((x + 4)) $((y + 4)))
    [ "$got" = "255 0 0" ] || [ "$got" = "127 0 0" ]
}

# Fails unless the last line of the record is marked on the board of a
# screenshot (its destination square; its origin too for a board move).
e2e_check_last_move_marked() {
    local shot=$1 line
    line=$(e2e_record | tail -1)
    e2e_square_marked "$shot" "${line:2:1}" "${line:3:1}" ||
        e2e_fail "$shot: the destination of \"$line\" is not marked"
    if [ "${line:1:1}" != "*" ]; then
        e2e_square_marked "$shot" "${line:0:1}" "${line:1:1}" ||
            e2e_fail "$shot: the origin of \"$line\" is not marked"
    fi
}

# Prints the client x and y of the top-left pixel of a board square on the
# board turned so that white plays from the bottom (file 1 at the left,
# rank 5 at the top).
e2e_turned_square() { echo "$(($1 * 64)) $(((7 - $2) * 64))"; }

# Prints the client x and y of the top-left pixel of option INDEX (0, 1) of
# the two-piece promotion panel for a move to the view cell X Y (0..4,
# 1..5, as the board shows it): a panel of 140 x 100 (two 64-pixel pictures,
# a 6-pixel margin, a 24-pixel prompt band) centred on the target's column
# within the board layer, below the target in the upper half of the board
# and above it in the lower half.
e2e_promotion_option() {
    local index=$1 cx=$2 cy=$3 left top
    left=$((64 + cx * 64 + 32 - 70))
    ((left >= 0)) || left=0
    ((left + 140 <= 448)) || left=$((448 - 140))
    if ((cy <= 3)); then top=$((64 + cy * 64 + 64)); else top=$((64 + cy * 64 - 100)); fi
    echo "$((left + 6 + index * 64)) $((top + 30))"
}

# Prints the client x and y of the top-left corner of the promotion panel in
# a screenshot (the first pixel of its border colour, row by row, on the
# board layer); false when no panel is open. (The whole screenshot is read:
# an early exit would fail the pipeline.)
e2e_find_promotion_panel() {
    od -An -tu1 -v -w3 "$E2E_TMP/$1.rgb" | awk -v w="$E2E_WIDTH" '
        { x = (NR - 1) % w; y = int((NR - 1) / w) }
        !found && x < 448 && $1 == 160 && $2 == 96 && $3 == 32 { print x, y; found = 1 }
        END { exit !found }'
}

# Tests whether a 64 x 64 client rectangle of a screenshot shows a cell of a
# sprite sheet given a half turn (the pictures of a turned board): every
# pixel that is not the sheet's white (keyed out on the board) equals the
# sheet's, or all of them equal it halved (a darkened square).
e2e_same_as_turned_sheet() {
    local shot=$1 x=$2 y=$3 sheet=$4 sx=$5 sy=$6
    paste -d ' ' <(convert -size ${E2E_WIDTH}x${E2E_HEIGHT} -depth 8 "rgb:$E2E_TMP/$shot.rgb" \
        -crop "64x64+$x+$y" +repage -depth 8 rgb:- | od -An -tu1 -v -w3) \
        <(convert "$E2E_ROOT/Bin/Win32/Resources/$sheet.bmp" \
            -crop "64x64+$sx+$sy" +repage -rotate 180 -depth 8 rgb:- | od -An -tu1 -v -w3) |
        awk '$4 == 255 && $5 == 255 && $6 == 255 { next }
            { n++; same += ($1 == $4 && $2 == $5 && $3 == $6)
              half += ($1 == int($4 / 2) && $2 == int($5 / 2) && $3 == int($6 / 2)) }
            END { exit !(n > 0 && (same == n || half == n)) }'
}

# Clicks (presses and releases) the middle of a board square.
e2e_click_square() {
    local x y
    read -r x y <<< "$(e2e_square "$1" "$2")"
    e2e_click $((x + 32)) $((y + 32))
}

# Gives the program half a second in which nothing may happen, before a
# check that something did not (the one wait that is not a poll: an absence
# has no event to wait for).
e2e_settle() { sleep "${1:-0.5}"; }

# Clicks the close box of the main window: the window manager draws the
# caption, so the box sits at the right end of openbox's title bar, inside
# the frame extents the window manager reports.
e2e_click_close_box() {
    local info x y w ext left right top bottom
    info=$(LC_ALL=C xwininfo -id "$E2E_WIN")
    x=$(sed -n "s/^ *Absolute upper-left X: *//p" <<< "$info")
    y=$(sed -n "s/^ *Absolute upper-left Y: *//p" <<< "$info")
    w=$(sed -n "s/^ *Width: *//p" <<< "$info")
    ext=$(LC_ALL=C xprop -id "$E2E_WIN" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r left right top bottom <<< "$ext"
    [ "${top:-0}" -gt 8 ] || e2e_fail "the window has no title bar (frame extents: $ext)"
    xdotool mousemove $((x + w + right - 10)) $((y - top / 2)) click 1
}

# Tests whether the client area stays the same over 200 ms: no slide or
# banner is running (input is ignored while one runs).
e2e_quiet() {
    e2e_shot quiet-a && sleep 0.2 && e2e_shot quiet-b &&
        cmp -s "$E2E_TMP/quiet-a.rgb" "$E2E_TMP/quiet-b.rgb"
}

# Waits until no move is being played and nothing moves on the screen.
e2e_wait_quiet() {
    e2e_wait_record_still 1 "${1:-20}"
    e2e_poll "${1:-20}" e2e_quiet || e2e_fail "the window kept changing for ${1:-20} s"
}
