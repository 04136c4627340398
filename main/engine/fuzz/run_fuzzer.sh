#!/usr/bin/env bash
# Runs the page-removal fuzz target for MINUTES minutes (default 10), from the
# seed corpus the test suite's document builders write and the reproducers of
# earlier findings (main/engine/fuzz/regressions), with a dictionary of PDF keywords.
#
#   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DPAGE_REMOVAL_BUILD_FUZZER=ON
#   cmake --build build-fuzz --target fuzz_remove_pages write_fuzz_seeds
#   main/engine/fuzz/run_fuzzer.sh build-fuzz [MINUTES] [libFuzzer options...]
#   main/engine/fuzz/run_fuzzer.sh build-fuzz once
#
# "once" is the regression pass: every seed and every reproducer is run once,
# no fuzzing; it fails at the first finding, so that a fixed one stays fixed.
#
# Needs clang and libFuzzer: scripts/setup.sh --fuzz. The corpus grows in
# BUILD_DIR/fuzz-corpus and is reused by the next run; a finding is written
# to BUILD_DIR/fuzz-artifacts and the run stops with libFuzzer's report. Extra
# options go to libFuzzer (e.g. -jobs=1 to run in the background with the log
# in fuzz-0.log). A reproducer worth keeping goes, shrunk (-minimize_crash=1)
# and under a name that says what it found, into main/engine/fuzz/regressions.
set -euo pipefail

build=${1:?usage: $0 BUILD_DIR [MINUTES|once] [libFuzzer options...]}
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
regressions=$here/regressions
"$bin/write_fuzz_seeds" "$seeds"
mkdir -p "$artifacts"
# The library repairs or refuses most broken files within a second; a run of
# half a minute on one input, or more than 2 GB, is a finding too.
limits=(-timeout=30 -rss_limit_mb=2048)

if [ "$minutes" = once ]; then
    # Given files rather than folders, libFuzzer runs each once and stops at
    # the first finding, with a non-zero status.
    exec "$bin/fuzz_remove_pages" "${limits[@]}" -artifact_prefix="$artifacts/" "$seeds"/* "$regressions"/*
fi

mkdir -p "$corpus"
exec "$bin/fuzz_remove_pages" -dict="$here/pdf.dict" -max_total_time=$((minutes * 60)) "${limits[@]}" \
    -artifact_prefix="$artifacts/" -print_final_stats=1 "$@" "$corpus" "$seeds" "$regressions"
