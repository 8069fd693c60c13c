#!/usr/bin/env bash
# Ctrl-C at random moments, natively or under Wine.
#   Usage: scripts/interrupt-check.sh [native|windows] [TRIALS]
# match: "match level3 level0 --games 100000 --jobs 4*cores" gets SIGINT
# after 0.05 to 2 s; it must end within a second with status 130.
# play: a game of "1512, undo" turns read from a file gets SIGINT after 0.05
# to 1 s; it must end within a second with status 130, and its record must
# hold every move shown, in order, and no partial line.
# Prints each failure, then the counts and the slowest exit. The exit status
# is 1 when any trial failed.
set -euo pipefail
# Job control: without it the runs started in the background ignore SIGINT.
set -m
cd "$(dirname "$0")/.."
tree=${1:-native}
trials=${2:-20}
source scripts/tool-tree.sh "$tree" "$0 [native|windows] [TRIALS]"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for _ in $(seq 100000); do printf '1512\nundo\n'; done > "$work/input"
failures=0
slowest=0

# Sends SIGINT to a started run after DELAY seconds and waits up to one
# second for its end; sets status and took (seconds), or status "hung".
interrupt() {
    local pid=$1 delay=$2 t0 t1
    sleep "$delay"
    t0=$(date +%s.%N)
    kill -INT "$pid" 2> /dev/null || true
    for _ in $(seq 100); do
        kill -0 "$pid" 2> /dev/null || break
        sleep 0.01
    done
    if kill -0 "$pid" 2> /dev/null; then
        kill -KILL "$pid" 2> /dev/null || true
        wait "$pid" 2> /dev/null || true
        status=hung
    else
        status=0
        wait "$pid" || status=$?
    fi
    t1=$(date +%s.%N)
    took=$(echo "$t1 - $t0" | bc -l)
    if [ "$(echo "$took > $slowest" | bc -l)" = 1 ]; then slowest=$took; fi
}

fail() {
    echo "  trial $1 ($2): $3"
    failures=$((failures + 1))
}

# Compares the moves play showed with its record: every move shown is a
# record line, in order, the record has at most the one move more that was
# written but not yet shown, and it ends with a whole line.
check_record() {
    local out=$1 rec=$2 shown lines
    shown=$(tr -d '\r' < "$out" | sed -n 's/^.*\(You play\|plays\) \(.*\)$/\2/p')
    if [ -s "$rec" ] && [ "$(tail -c 1 "$rec" | od -An -c | tr -d ' ')" != '\n' ]; then
        echo "the record ends in a partial line"
        return
    fi
    lines=$(tr -d '\r' < "$rec" | sed 's/ *$//')
    local n_shown n_lines
    n_shown=$(printf '%s' "$shown" | grep -c '' || true)
    n_lines=$(printf '%s' "$lines" | grep -c '' || true)
    if [ "$n_lines" -lt "$n_shown" ] || [ "$n_lines" -gt $((n_shown + 1)) ]; then
        echo "$n_shown moves shown, $n_lines record lines"
    elif [ "$shown" != "$(printf '%s\n' "$lines" | head -n "$n_shown")" ]; then
        echo "the record differs from the moves shown"
    fi
}

cores=$(nproc)
echo "== $tree: $trials interrupted matches, $((4 * cores)) jobs"
for i in $(seq "$trials"); do
    delay=$(awk -v s="$RANDOM" 'BEGIN {srand(s); printf "%.2f", 0.05 + 1.95 * rand()}')
    "${run[@]}" match level3 level0 --games 100000 --jobs $((4 * cores)) \
        > "$work/out" 2> /dev/null &
    interrupt $! "$delay"
    [ "$status" = 130 ] || fail "$i" "after $delay s" "status $status"
done

echo "== $tree: $trials interrupted games of play"
for i in $(seq "$trials"); do
    delay=$(awk -v s="$RANDOM" 'BEGIN {srand(s); printf "%.2f", 0.05 + 0.95 * rand()}')
    "${run[@]}" play --engine level0 --dice manual --record "$work/rec" \
        < "$work/input" > "$work/out" 2> /dev/null &
    interrupt $! "$delay"
    [ "$status" = 130 ] || fail "$i" "after $delay s" "status $status"
    problem=$(check_record "$work/out" "$work/rec")
    [ -z "$problem" ] || fail "$i" "after $delay s" "$problem"
done
echo "failures: $failures of $((2 * trials)) trials; slowest end after SIGINT: $slowest s"
[ "$failures" = 0 ]
