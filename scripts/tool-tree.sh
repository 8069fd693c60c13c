# Sourced, not run, by the scripts that time or interrupt the tool: picks
# the tool of a build tree into the array "run".
#
#   source scripts/tool-tree.sh TREE USAGE    # TREE: native or windows
#
# For windows the tool runs under Wine in the project's prefix, with one
# wineserver kept up between runs for at most 10 s after the last. Exits
# with the usage for any other tree, and asks for a build when the tool is
# missing.
case "$1" in
native) run=(build/native/Bin/Console/tessaro) ;;
windows)
    # No argument: the prefix itself, not a copy named after the tree.
    source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh" "" || exit 1
    run=(wine build/windows/Bin/Console/tessaro.exe)
    wineserver -p10 2> /dev/null || true
    ;;
*) echo "usage: $2" >&2; exit 2 ;;
esac
[ -e "${run[-1]}" ] || { echo "build first: cmake --build --preset $1 --target tessaro" >&2; exit 1; }
