#!/usr/bin/env bash
# Plays Tessaro.
#
#   bash scripts/play.sh                  # the game window, under Wine
#   bash scripts/play.sh --trace          # the same, its trace also shown here
#   bash scripts/play.sh --terminal [...] # the game in the terminal
#
# The window game builds the Windows program (preset windows, target
# TessaroWin32) and runs it under Wine on your X display ($DISPLAY), in the
# project's Japanese Wine prefix (build/wine/play, made on the first run), so
# that its menus and dialogs are readable. What the program writes to its
# standard error (the computer players' reasoning, hundreds of lines a move)
# goes to build/wine/trace.log, written anew at each start; --trace shows it
# live in the terminal too. The terminal game builds the native tool and
# runs `tessaro play`; the arguments after --terminal go to it (see
# `tessaro play --help`). Both write the game record "Kifu.txt" into the
# repository's top folder, and each empties it at every start.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { sed -n '2,17s/^# \{0,1\}//p' "$0"; }

# Builds one target of a preset, showing the build's output only on failure.
build() {
    local preset=$1 target=$2 log
    log=$(mktemp)
    if ! { cmake --preset "$preset" && cmake --build --preset "$preset" --target "$target" -j "$(nproc)"; } > "$log" 2>&1; then
        tail -40 "$log" >&2
        rm -f "$log"
        echo "error: building $target ($preset) failed (output above)" >&2
        exit 1
    fi
    rm -f "$log"
}

play_terminal() {
    bash scripts/setup.sh
    echo "Building the terminal game..." >&2
    build native tessaro
    exec build/native/Bin/Console/tessaro play "$@"
}

trace_live=
case ${1:-} in
    --trace)
        trace_live=1
        ;;
    --terminal)
        shift
        play_terminal "$@"
        ;;
    -h | --help)
        usage
        exit 0
        ;;
    "") ;;
    *)
        echo "play.sh: unknown argument '$1'" >&2
        usage >&2
        exit 2
        ;;
esac

# The window needs an X display; without one, offer the terminal game.
if [ -z "${DISPLAY:-}" ] || ! xprop -root > /dev/null 2>&1; then
    if [ -z "${DISPLAY:-}" ]; then
        echo "No X display: DISPLAY is not set, and the game window needs one." >&2
    else
        echo "The X display '$DISPLAY' cannot be opened, and the game window needs one." >&2
    fi
    echo "The same game is playable in the terminal: bash scripts/play.sh --terminal" >&2
    if [ -t 0 ] && [ -t 2 ]; then
        read -r -p "Play in the terminal now? [Y/n] " answer
        case ${answer:-y} in
            [Yy]*) play_terminal ;;
        esac
    fi
    exit 1
fi

bash scripts/setup.sh
echo "Building the game window..." >&2
build windows TessaroWin32
# shellcheck source=wine-env.sh
source scripts/wine-env.sh build/wine/play || exit 1
trace=build/wine/trace.log
echo "Starting Tessaro under Wine (the record goes to $PWD/Kifu.txt, emptied now;" \
    "the computer players' trace to $PWD/$trace)..." >&2
if [ -n "$trace_live" ]; then
    exec wine build/windows/Bin/Win32/TessaroWin32.exe 2> >(tee "$trace" >&2)
fi
exec wine build/windows/Bin/Win32/TessaroWin32.exe 2> "$trace"
