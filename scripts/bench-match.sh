#!/usr/bin/env bash
# Match throughput by job count and memory by match length, natively or
# under Wine.
#   Usage: scripts/bench-match.sh [native|windows]
# Prints, for --jobs 1, the core count and four times the core count, the
# seconds of "match level3 level0 --games 20000" (the tool's own timing)
# and its max RSS; then the max RSS of matches of 20,000 and 2,000,000
# short games (level0 against itself, 16 plies), which must not grow with
# the number of games. Needs the build of the chosen tree.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-native}
source scripts/tool-tree.sh "$tree" "$0 [native|windows]"
command -v /usr/bin/time > /dev/null || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }

cores=$(nproc)
measure() {
    # Prints the JSON's seconds and the max RSS of one match.
    local log
    log=$(mktemp)
    /usr/bin/time -f "rss %M" -o "$log" "${run[@]}" match "$@" --json 2> /dev/null |
        sed -n 's/.*"seconds": \([0-9.]*\).*/\1 s/p' | tr -d '\n'
    echo ", max RSS $(awk '/^rss/ {printf "%.1f MB", $2 / 1024}' "$log")"
    rm -f "$log"
}

echo "== $tree, $cores cores: match level3 level0 --games 20000"
for jobs in 1 "$cores" $((4 * cores)); do
    printf '  --jobs %-4s ' "$jobs"
    measure level3 level0 --games 20000 --jobs "$jobs"
done
echo "== $tree: memory by match length (level0 level0 --max-plies 16)"
for games in 20000 2000000; do
    printf '  --games %-8s ' "$games"
    measure level0 level0 --games "$games" --max-plies 16
done
