#!/usr/bin/env bash
# Source rules: the portable core never includes <windows.h>, and every
# C++ file is formatted by the checked-in .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."

core="Include/Common Include/Game Include/Engine Include/Interface Lib/Game Lib/Engine Lib/Interface Bin/Console"
if grep -rlE '#\s*include\s*[<"](windows|winuser|wingdi)\.h' $core; then
    echo "error: the portable core includes a Windows header (files above)" >&2
    exit 1
fi

files=$(git ls-files '*.cpp' '*.h')
if [ -n "$files" ]; then
    if ! clang-format --dry-run --Werror $files; then
        echo "error: files above are not formatted; run: clang-format -i \$(git ls-files '*.cpp' '*.h')" >&2
        exit 1
    fi
fi
