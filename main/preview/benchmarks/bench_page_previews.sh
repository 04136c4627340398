#!/usr/bin/env bash
# The time from the moment the input is known to the first thumbnail of
# page 5, with the render worker already running as the window has it, next
# to `pdftoppm -r 12 -f 5 -l 5` rendering the same page as a whole process:
# on a 20,000-page and a 1,000-page text document and on 300 images of 1 MiB.
# Goal: the previews take at most as long as pdftoppm (ratio <= 1) on all
# three.
#
#   cmake -S . -B build -DPAGE_REMOVAL_BUILD_BENCHMARKS=ON
#   cmake --build build --target bench_page_previews
#   main/preview/benchmarks/bench_page_previews.sh [BUILD_DIR]     (default: build)
#
# Needs pdftoppm and qpdf: scripts/setup.sh --bench. REPEAT=n runs of each
# (default 21, in turns; the medians are printed). BOX=WxH sets the
# thumbnail box (default 132x132, the pixels of pdftoppm's 12 dpi). The
# documents are made in a temporary folder that is removed at the end.
set -euo pipefail

build=${1:-build}
bench=$(find "$build" -type f -name bench_page_previews -perm -u+x -print -quit 2>/dev/null || true)
[ -n "$bench" ] || { echo "no bench_page_previews under $build: build it first (see the header of $0)" >&2; exit 2; }
for tool in pdftoppm qpdf; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh --bench" >&2; exit 2; }
done

printf 'Page preview benchmark, %s, %s cores, %s\n' "$(date -u '+%Y-%m-%d %H:%M UTC')" "$(nproc)" \
    "$(pdftoppm -v 2>&1 | head -n 1)"
exec "$bench" --runs "${REPEAT:-21}" --box "${BOX:-132x132}"
