#!/usr/bin/env bash
# Finding the blank pages, `page-removal --list-blank IN` as a whole process
# (its start-up, the look at every page's content and the render workers it
# starts included), next to what other tools take over the same document:
# - 300 pages of one 1 MiB image each (a scanned document): next to
#   `pdftoppm -r 30 -gray IN OUT`, rendering every page small as a whole
#   process (its pictures written into a temporary folder);
# - 20,000 pages of text (vector pages): next to `qpdf --check IN`, which
#   reads every object and content stream of the document.
# Goal: both ratios at most 1.0.
#
#   cmake -S . -B build -DPAGE_REMOVAL_BUILD_BENCHMARKS=ON
#   cmake --build build --target page-removal make_numbered_pdf make_image_pdf
#   main/cli/benchmarks/bench_blank_pages.sh [BUILD_DIR]     (default: build)
#
# Needs pdftoppm and qpdf: scripts/setup.sh --bench. REPEAT=n rounds
# (default 5); in each round every command runs once, one after the other,
# so that all see the same load on the machine; each figure is the median
# of the rounds. The documents are made in a temporary folder (with the
# removal benchmark's document makers) that is removed at the end.
set -euo pipefail

build=${1:-build}
bin=$build/main/engine/benchmarks
program=${PROGRAM:-$build/main/page-removal}
rounds=${REPEAT:-5}
for tool in "$program" "$bin/make_numbered_pdf" "$bin/make_image_pdf"; do
    [ -x "$tool" ] || { echo "missing $tool: build it first (see the header of $0)" >&2; exit 2; }
done
for tool in pdftoppm qpdf; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh --bench" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/bench-blank-pages.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$bin/make_image_pdf" 300 "$work/images.pdf"
"$bin/make_numbered_pdf" 20000 "$work/raw.pdf"
qpdf --object-streams=generate "$work/raw.pdf" "$work/vector.pdf"
rm -f "$work/raw.pdf"

# Runs a command once and appends its wall time (seconds) to times[$key].
declare -A times
run() { # key command...
    local key=$1 started status=0
    shift
    rm -rf "$work/pictures" && mkdir "$work/pictures"
    started=$EPOCHREALTIME
    "$@" >"$work/log" 2>&1 || status=$?
    # qpdf --check: 0, or 3 for warnings.
    if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then
        echo "failed ($status): $*" >&2
        cat "$work/log" >&2
        exit 1
    fi
    times[$key]+="$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f", b - a }') "
}

median() { # values...
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

for ((round = 0; round < rounds; ++round)); do
    run images-ours "$program" --list-blank "$work/images.pdf"
    run images-pdftoppm pdftoppm -r 30 -gray "$work/images.pdf" "$work/pictures/page"
    run vector-ours "$program" --list-blank "$work/vector.pdf"
    run vector-qpdf qpdf --check "$work/vector.pdf"
done

printf 'Blank page benchmark, %s, %s cores, %s, %s\n' "$(date -u '+%Y-%m-%d %H:%M UTC')" "$(nproc)" \
    "$(pdftoppm -v 2>&1 | head -n 1)" "$(qpdf --version | head -n 1)"
printf 'median of %d rounds, wall time in seconds\n' "$rounds"
report() { # label ours peer peer-name
    local ours peer
    # shellcheck disable=SC2086
    ours=$(median ${times[$2]})
    # shellcheck disable=SC2086
    peer=$(median ${times[$3]})
    printf '%-34s page-removal --list-blank %8.3f   %-22s %8.3f   ratio %.2f (goal <= 1.0)\n' \
        "$1" "$ours" "$4" "$peer" "$(awk -v a="$ours" -v b="$peer" 'BEGIN { print a / b }')"
}
report "300 images of 1 MiB" images-ours images-pdftoppm "pdftoppm -r 30 -gray"
report "20,000 text pages" vector-ours vector-qpdf "qpdf --check"
"$program" --list-blank --verbose "$work/images.pdf" 2>&1 >/dev/null |
    awk '{ how[$0 ~ /draws nothing/ ? "drawing nothing" : $0 ~ /shows text/ ? "text" : "rendered"]++ }
         END { printf "images: pages judged by "; for (h in how) printf "%s %d; ", h, how[h]; print "" }'
"$program" --list-blank --verbose "$work/vector.pdf" 2>&1 >/dev/null |
    awk '{ how[$0 ~ /draws nothing/ ? "drawing nothing" : $0 ~ /shows text/ ? "text" : "rendered"]++ }
         END { printf "text pages: pages judged by "; for (h in how) printf "%s %d; ", h, how[h]; print "" }'
