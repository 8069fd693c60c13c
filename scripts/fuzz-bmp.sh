#!/usr/bin/env bash
# Fuzzes the BMP reader with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (Debian's clang), for SECONDS seconds (600 by
# default). The seeds in Fuzz/corpus/bmp stay as they are; what the fuzzer
# finds goes to the working corpus in the build folder, crashes to
# $FUZZ_BUILD_DIR/crashes. Not part of the normal test run.
#
#   scripts/fuzz-bmp.sh [SECONDS]      (FUZZ_BUILD_DIR, default build/fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
out=${FUZZ_BUILD_DIR:-build/fuzz}
mkdir -p "$out/corpus" "$out/crashes"

clang++ -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -fno-omit-frame-pointer -IInclude \
    Fuzz/BmpFuzz.cpp Lib/Interface/BmpData.cpp Lib/Interface/PixelMatrix.cpp \
    -o "$out/bmp_fuzz"

"$out/bmp_fuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$out/crashes/" "$out/corpus" Fuzz/corpus/bmp
