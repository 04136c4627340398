#!/usr/bin/env bash
# The strip below "Remove" in the tool's window: the time from the moment the
# input is known to its first thumbnail on screen, next to
# `pdftoppm -r 12 -f 5 -l 5` rendering the same page as a whole process (on a
# 20,000-page and a 1,000-page text document and on 300 images of 1 MiB), the
# frame loop's CPU time per frame with and without the strip, and the
# pictures it holds for rows of 4, 500 and 20,000 removed pages.
# Goals: ratio <= 1 on all three documents; at most 0.1 ms more per frame.
#
#   cmake -S . -B build -DPAGE_REMOVAL_BUILD_BENCHMARKS=ON
#   cmake --build build --target bench_removal_strip
#   main/gui/benchmarks/bench_removal_strip.sh [BUILD_DIR]     (default: build)
#
# Needs pdftoppm and qpdf: scripts/setup.sh --bench. REPEAT=n runs of the
# first-thumbnail measurement (default 21, in turns; the medians are
# printed), FRAMES=n frames each with and without the strip (default 2000).
# Opens its windows on a private Xvfb unless DISPLAY is set. The documents
# are made in a temporary folder that is removed at the end.
set -euo pipefail

build=${1:-build}
bench=$(find "$build" -type f -name bench_removal_strip -perm -u+x -print -quit 2>/dev/null || true)
[ -n "$bench" ] || { echo "no bench_removal_strip under $build: build it first (see the header of $0)" >&2; exit 2; }
for tool in pdftoppm qpdf Xvfb; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh --bench" >&2; exit 2; }
done

printf 'Removal strip benchmark, %s, %s cores, %s\n' "$(date -u '+%Y-%m-%d %H:%M UTC')" "$(nproc)" \
    "$(pdftoppm -v 2>&1 | head -n 1)"
# The window's own lines (renderer, fonts) are not figures.
"$bench" --runs "${REPEAT:-21}" --frames "${FRAMES:-2000}" | grep -v -e '^Created an SDL renderer' -e '^Found TTF file'
