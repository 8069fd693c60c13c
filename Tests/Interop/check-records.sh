#!/usr/bin/env bash
# Reads the game's records with another shogi library: shogiops, installed
# from the npm registry into the build folder on the first run. The records
# are those of record_samples (final positions known), of a short tessaro
# match and of a match lost by an outside engine's foul (KIF and CSA).
#
# usage: check-records.sh RECORD_SAMPLES TESSARO WORK_FOLDER
set -euo pipefail

samples=$1
tool=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)

if ! command -v node > /dev/null || ! command -v npm > /dev/null; then
    echo "error: node and npm are needed (Debian package nodejs; run scripts/setup.sh)" >&2
    exit 1
fi

npmdir=$work/npm
mkdir -p "$npmdir"
cp "$here/package.json" "$here/package-lock.json" "$here/replay-records.mjs" "$npmdir/"
if [ ! -f "$npmdir/node_modules/shogiops/package.json" ]; then
    (cd "$npmdir" && npm ci --no-audit --no-fund --loglevel=error)
fi

records=$work/records
rm -rf "$records"
mkdir -p "$records/match"
"$samples" "$records" > "$records/manifest.tsv"
"$tool" match level1 level0 --games 4 --seed 2468 --jobs 2 \
    --kif-dir "$records/match" --csa-dir "$records/match" > /dev/null
# An engine that answers a move no position has: each game is its loss.
mkdir -p "$records/forfeit"
cat > "$records/forfeit.sh" <<'EOF2'
while read -r line; do
    case "$line" in
        usi) echo 'id name forfeits'; echo usiok;;
        isready) echo readyok;;
        go*) echo 'bestmove 1a1a';;
        quit) exit 0;;
    esac
done
EOF2
"$tool" match level0 "usi:sh $records/forfeit.sh" --games 2 --seed 2468 --jobs 1 \
    --kif-dir "$records/forfeit" --csa-dir "$records/forfeit" > /dev/null 2>&1
for f in "$records"/match/* "$records"/forfeit/*; do
    printf '%s\t-\t-\n' "$f" >> "$records/manifest.tsv"
done
node "$npmdir/replay-records.mjs" "$records/manifest.tsv"
