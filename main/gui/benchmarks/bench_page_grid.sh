#!/usr/bin/env bash
# The view of all pages ("All pages") in the tool's window, on a 20,000-page
# text document: the frame loop's CPU time per frame while the view scrolls a
# row every frame, next to the plain window's frame (goal: within 2 ms), and
# the time from opening the view to its first pictures on screen, next to the
# strip's first thumbnail.
#
#   cmake -S . -B build -DPAGE_REMOVAL_BUILD_BENCHMARKS=ON
#   cmake --build build --target bench_page_grid
#   main/gui/benchmarks/bench_page_grid.sh [BUILD_DIR]     (default: build)
#
# Needs qpdf: scripts/setup.sh --bench. REPEAT=n runs of the first-pictures
# measurement (default 11), FRAMES=n frames each, scrolling and plain
# (default 2000). Opens its windows on a private Xvfb unless DISPLAY is set.
# The documents are made in a temporary folder that is removed at the end.
set -euo pipefail

build=${1:-build}
bench=$(find "$build" -type f -name bench_page_grid -perm -u+x -print -quit 2>/dev/null || true)
[ -n "$bench" ] || { echo "no bench_page_grid under $build: build it first (see the header of $0)" >&2; exit 2; }
for tool in qpdf Xvfb; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh --bench" >&2; exit 2; }
done

printf 'View of all pages benchmark, %s, %s cores\n' "$(date -u '+%Y-%m-%d %H:%M UTC')" "$(nproc)"
# The window's own lines (renderer, fonts) are not figures.
"$bench" --runs "${REPEAT:-11}" --frames "${FRAMES:-2000}" | grep -v -e '^Created an SDL renderer' -e '^Found TTF file'
