#!/usr/bin/env bash
# Playing strength of level 5: "tessaro match level5 OPPONENT" against
# fairy-stockfish (Debian's, as a USI engine under the dice), level 3 and
# level 0, at each move time, over the given seeds, colours alternating.
#   Usage: scripts/bench-strength.sh [--games N] [--seeds "S1 S2 ..."]
#              [--movetimes "MS1 MS2 ..."] [--opponents "O1 O2 ..."]
#              [--jobs J] [native|windows]
# Defaults: 400 games a seed, seeds 13579 and 24680, 10 and 100 ms, the
# three opponents, 6 jobs, the native tool. Prints one line per opponent
# and move time: level 5's wins over all seeds, its rate with the 95%
# Wilson interval, and how the games ended (no_move: the side to move had
# no move outside check, which wins it the game; forfeit: an outside engine
# failed). A line per seed goes to standard error as each match ends.
set -euo pipefail
cd "$(dirname "$0")/.."

games=400
seeds="13579 24680"
movetimes="10 100"
opponents="fairy-stockfish level3 level0"
jobs=6
tree=native
usage="usage: $0 [--games N] [--seeds \"S ...\"] [--movetimes \"MS ...\"] [--opponents \"O ...\"] [--jobs J] [native|windows]"
while [ $# -gt 0 ]; do
    case "$1" in
    --games) games=${2:?$usage}; shift 2 ;;
    --seeds) seeds=${2:?$usage}; shift 2 ;;
    --movetimes) movetimes=${2:?$usage}; shift 2 ;;
    --opponents) opponents=${2:?$usage}; shift 2 ;;
    --jobs) jobs=${2:?$usage}; shift 2 ;;
    native | windows) tree=$1; shift ;;
    -h | --help) echo "$usage"; exit 0 ;;
    *) echo "$usage" >&2; exit 2 ;;
    esac
done
source scripts/tool-tree.sh "$tree" "$usage"

# The opponent's name for the match: fairy-stockfish is looked for on the
# path and in /usr/games, where Debian puts it.
engine_of() {
    if [ "$1" != fairy-stockfish ]; then
        echo "$1"
        return
    fi
    local path
    path=$(command -v fairy-stockfish || true)
    [ -n "$path" ] || [ ! -x /usr/games/fairy-stockfish ] || path=/usr/games/fairy-stockfish
    [ -n "$path" ] || { echo "fairy-stockfish is not installed (bash scripts/setup.sh installs it)" >&2; exit 1; }
    echo "usi:$path"
}

# Reads one number of the match's JSON object.
json_number() {
    sed -n "s/.*\"$1\": \([0-9]*\).*/\1/p"
}

printf '%-16s %6s %7s %7s %17s %8s %8s %8s\n' opponent ms games wins "rate (95%)" checkmate no_move forfeit
for opponent in $opponents; do
    engine=$(engine_of "$opponent")
    for ms in $movetimes; do
        total=0 wins=0 mates=0 stuck=0 forfeits=0
        for seed in $seeds; do
            json=$("${run[@]}" match level5 "$engine" --games "$games" --seed "$seed" \
                --movetime "$ms" --jobs "$jobs" --json 2> /dev/null)
            won=$(echo "$json" | sed -n 's/.*"name": "level5", "wins": \([0-9]*\).*/\1/p')
            echo "  $opponent $ms ms seed $seed: $won / $games" >&2
            total=$((total + games))
            wins=$((wins + won))
            mates=$((mates + $(echo "$json" | json_number checkmate)))
            stuck=$((stuck + $(echo "$json" | json_number no_move)))
            forfeits=$((forfeits + $(echo "$json" | json_number forfeit)))
        done
        rate=$(awk -v k="$wins" -v n="$total" 'BEGIN {
            z = 1.959964; p = k / n; d = 1 + z * z / n
            c = (p + z * z / (2 * n)) / d; h = z * sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / d
            printf "%.1f%% %.1f-%.1f", 100 * p, 100 * (c - h), 100 * (c + h) }')
        printf '%-16s %6s %7s %7s %17s %8s %8s %8s\n' "$opponent" "$ms" "$total" "$wins" "$rate" \
            "$mates" "$stuck" "$forfeits"
    done
done
