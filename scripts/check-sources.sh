#!/usr/bin/env bash
# Source rules: the portable core (the Common, Game, Engine and Interface
# headers and libraries, and the command-line tool) includes no Windows
# header, neither the system's nor the project's own wrapper
# "Win32/WindowsHeader.h", and tests _WIN32 only in its platform files; and
# every C++ file is formatted by the checked-in .clang-format.
#
# The platform files of the core, where both are allowed, are the twins
# named *Posix.cpp and *Win32.cpp, of which CMake compiles the one of the
# platform, and the files listed here, each for the platform calls it makes.
set -euo pipefail
cd "$(dirname "$0")/.."

core="Include/Common Include/Game Include/Engine Include/Interface Lib/Game Lib/Engine Lib/Interface Bin/Console"
platform_files=(
    Bin/Console/Interrupt.cpp    # the Ctrl-C exit: a console control handler on Windows
    Bin/Console/ThreadHeap.cpp   # the tool's allocator, compiled on Windows only
    Lib/Interface/RecordFile.cpp # the record file's open, write and cut calls
    Lib/Interface/GameRecord.cpp # the local time of a record's start
)

is_platform_file() {
    case "$1" in
    *Posix.cpp | *Win32.cpp) return 0 ;;
    esac
    local f
    for f in "${platform_files[@]}"; do
        [ "$1" = "$f" ] && return 0
    done
    return 1
}

faults=0
while IFS=: read -r file line text; do
    [ -n "$file" ] || continue
    is_platform_file "$file" && continue
    echo "$file:$line: $text"
    faults=1
done < <(grep -rnIiE --include='*.h' --include='*.cpp' \
    -e '#\s*include\s*[<"]([^">]*/)?(windows|winuser|wingdi|winbase)\.h[">]' \
    -e '#\s*include\s*"Win32/' \
    -e '\b_WIN32\b' $core || true)
if [ "$faults" -ne 0 ]; then
    echo "error: the portable core includes a Windows header or tests _WIN32 outside its platform files (lines above)" >&2
    exit 1
fi

files=$(git ls-files '*.cpp' '*.h')
if [ -n "$files" ]; then
    if ! clang-format --dry-run --Werror $files; then
        echo "error: files above are not formatted; run: clang-format -i \$(git ls-files '*.cpp' '*.h')" >&2
        exit 1
    fi
fi
