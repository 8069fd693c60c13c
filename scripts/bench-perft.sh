#!/usr/bin/env bash
# Perft 6 from the initial position: tessaro against fairy-stockfish's
# "go perft 6" for minishogi, measured in one run on this machine.
# Usage: scripts/bench-perft.sh [ROUNDS]   (needs build/native and the
# Debian package fairy-stockfish)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
tool=build/native/Bin/Console/tessaro
fsf=/usr/games/fairy-stockfish
[ -x "$tool" ] || { echo "build first: cmake --preset native && cmake --build --preset native" >&2; exit 1; }
[ -x "$fsf" ] || { echo "needs fairy-stockfish: apt-get install fairy-stockfish" >&2; exit 1; }

now() { date +%s.%N; }
best() { sort -g | head -1; }
leaves=8276188

fsf_run() {
    printf 'uci\nsetoption name UCI_Variant value minishogi\nposition startpos\n%s\n' "$1" |
        "$fsf" > /dev/null 2>&1
}

ours=(); theirs=(); start_up=()
for _ in $(seq "$rounds"); do
    t0=$(now); "$tool" perft 6 > /dev/null; t1=$(now)
    ours+=("$(echo "$t1 - $t0" | bc -l)")
    t0=$(now); fsf_run "go perft 6"; t1=$(now)
    theirs+=("$(echo "$t1 - $t0" | bc -l)")
    t0=$(now); fsf_run ""; t1=$(now)
    start_up+=("$(echo "$t1 - $t0" | bc -l)")
done
t_ours=$(printf '%s\n' "${ours[@]}" | best)
t_fsf=$(printf '%s\n' "${theirs[@]}" | best)
t_boot=$(printf '%s\n' "${start_up[@]}" | best)
t_fsf_net=$(echo "$t_fsf - $t_boot" | bc -l)
printf 'tessaro perft 6:         %.3f s  %.1f M leaves/s (whole process)\n' "$t_ours" "$(echo "$leaves / $t_ours / 1000000" | bc -l)"
printf 'fairy-stockfish perft 6: %.3f s  %.1f M leaves/s (start-up of %.3f s taken off)\n' "$t_fsf_net" "$(echo "$leaves / $t_fsf_net / 1000000" | bc -l)" "$t_boot"
printf 'ratio: %.1f x\n' "$(echo "$t_fsf_net / $t_ours" | bc -l)"
