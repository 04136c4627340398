#!/usr/bin/env bash
# Runs the page-removal fuzz target for MINUTES minutes (default 10), from the
# seed corpus the test suite's document builders write, with a dictionary of
# PDF keywords.
#
#   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DPAGE_REMOVAL_BUILD_FUZZER=ON
#   cmake --build build-fuzz --target fuzz_remove_pages write_fuzz_seeds
#   main/engine/fuzz/run_fuzzer.sh build-fuzz [MINUTES] [libFuzzer options...]
#
# Needs clang and libFuzzer: scripts/setup.sh --fuzz. The corpus grows in
# BUILD_DIR/fuzz-corpus and is reused by the next run; a crashing input is
# written to BUILD_DIR/fuzz-artifacts and the run stops with libFuzzer's
# report. Extra options go to libFuzzer (e.g. -jobs=1 to run in the
# background with the log in fuzz-0.log).
set -euo pipefail

build=${1:?usage: $0 BUILD_DIR [MINUTES] [libFuzzer options...]}
minutes=${2:-10}
shift $(($# < 2 ? $# : 2))
here=$(cd "$(dirname "$0")" && pwd)
bin=$build/main/engine/fuzz
for program in "$bin/fuzz_remove_pages" "$bin/write_fuzz_seeds"; do
    [ -x "$program" ] || { echo "missing $program: build it first (see the header of $0)" >&2; exit 2; }
done

seeds=$build/fuzz-seeds
corpus=$build/fuzz-corpus
artifacts=$build/fuzz-artifacts
"$bin/write_fuzz_seeds" "$seeds"
mkdir -p "$corpus" "$artifacts"
# The library repairs or refuses most broken files within a second; a run of
# half a minute on one input, or more than 2 GB, is a finding too.
exec "$bin/fuzz_remove_pages" -dict="$here/pdf.dict" -max_total_time=$((minutes * 60)) -timeout=30 \
    -rss_limit_mb=2048 -artifact_prefix="$artifacts/" -print_final_stats=1 "$@" "$corpus" "$seeds"
