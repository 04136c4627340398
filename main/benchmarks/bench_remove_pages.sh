#!/usr/bin/env bash
# Wall time and peak memory of removePages next to mutool merge, pdftk cat and
# qpdf --pages doing the same removal, with the ratios to the fastest peer (time)
# and to qpdf (memory).
#
#   cmake -S . -B build -DPAGE_REMOVAL_BUILD_BENCHMARKS=ON
#   cmake --build build --target remove_pages_cli make_numbered_pdf
#   main/benchmarks/bench_remove_pages.sh [BUILD_DIR]     (default: build)
#
# Needs the peers and GNU time: scripts/setup.sh --bench. REPEAT=n runs every
# command n times and keeps its fastest run (default 3; at least 5 on the small
# document, whose runs are short and noisy); qpdf --pages runs once on the big
# one, where it takes about a minute. The documents are generated into a
# temporary folder that is removed at the end.
set -euo pipefail

build=${1:-build}
bin=$build/main/benchmarks
repeat=${REPEAT:-3}
for tool in "$bin/remove_pages_cli" "$bin/make_numbered_pdf"; do
    [ -x "$tool" ] || { echo "missing $tool: build it first (see the header of $0)" >&2; exit 2; }
done
for tool in mutool pdftk qpdf /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh --bench" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/bench-remove-pages.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A numbered document of $1 pages, compressed and with object streams as
# current PDF producers write them.
make_document() {
    "$bin/make_numbered_pdf" "$1" "$work/raw.pdf"
    qpdf --object-streams=generate "$work/raw.pdf" "$work/doc$1.pdf"
    rm -f "$work/raw.pdf"
}

# Runs a command $runs times; sets wall (seconds, fastest run, timed to the
# microsecond: GNU time's own figure has only 10 ms steps) and peak_kb (largest
# peak resident size, from GNU time).
measure() {
    wall=""
    peak_kb=0
    local run w kb started
    for ((run = 0; run < runs; ++run)); do
        rm -f "$work/out.pdf"
        started=$EPOCHREALTIME
        if ! /usr/bin/time -f "%M" -o "$work/time" "$@" >"$work/log" 2>&1; then
            echo "failed: $*" >&2
            cat "$work/log" >&2
            exit 1
        fi
        w=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f", b - a }')
        read -r kb <"$work/time"
        if [ -z "$wall" ] || awk -v a="$w" -v b="$wall" 'BEGIN { exit !(a < b) }'; then wall=$w; fi
        if ((kb > peak_kb)); then peak_kb=$kb; fi
    done
}

# The pages that stay, in each tool's own range syntax.
kept_ranges() { # pages start end separator last-page-word
    local pages=$1 start=$2 end=$3 sep=$4 last=$5 out=""
    if ((start > 1)); then out="1-$((start - 1))"; fi
    if ((end < pages)); then
        if [ -n "$out" ]; then out+=$sep; fi
        if ((end + 1 == pages)); then out+="$last"; else out+="$((end + 1))-$last"; fi
    fi
    printf '%s' "$out"
}

printf 'Page removal benchmark, %s, %s cores, best of %s runs (5 on the small document, 1 for qpdf --pages on the big one)\n' "$(date -u '+%Y-%m-%d %H:%M UTC')" "$(nproc)" "$repeat"
printf 'peers: %s; %s; %s\n' "$(mutool -v 2>&1 | head -n 1)" "$(pdftk --version 2>/dev/null | sed -n 's/^pdftk \(port to java \)\{0,1\}/pdftk /p' | head -n 1)" "$(qpdf --version | head -n 1)"

make_document 20000
make_document 1000

printf '\n%-26s %-13s %9s %9s %13s %11s %6s\n' "case" "tool" "wall s" "peak MB" "time/fastest" "mem/qpdf" "pages"
while read -r pages start end label; do
    document=$work/doc$pages.pdf
    expected=$((pages - (end - start + 1)))
    declare -A times=() mems=()
    tools=(removePages "mutool merge" "pdftk cat" "qpdf --pages")
    for tool in "${tools[@]}"; do
        runs=$repeat
        if ((pages < 5000 && runs < 5)); then
            runs=5
        elif ((pages >= 5000)) && [ "$tool" = "qpdf --pages" ]; then
            runs=1
        fi
        case $tool in
            removePages) measure "$bin/remove_pages_cli" "$document" "$work/out.pdf" "$start" "$end" ;;
            "mutool merge") measure mutool merge -o "$work/out.pdf" "$document" "$(kept_ranges "$pages" "$start" "$end" , N)" ;;
            "pdftk cat")
                # shellcheck disable=SC2046 # the ranges are separate arguments
                measure pdftk "$document" cat $(kept_ranges "$pages" "$start" "$end" ' ' end) output "$work/out.pdf" ;;
            "qpdf --pages") measure qpdf "$document" --pages . "$(kept_ranges "$pages" "$start" "$end" , z)" -- "$work/out.pdf" ;;
        esac
        count=$(qpdf --show-npages "$work/out.pdf")
        [ "$count" -eq "$expected" ] || { echo "$tool kept $count pages, not $expected" >&2; exit 1; }
        times[$tool]=$wall
        mems[$tool]=$peak_kb
    done
    fastest=$(printf '%s\n' "${times[mutool merge]}" "${times[pdftk cat]}" "${times[qpdf --pages]}" | sort -g | head -n 1)
    for tool in "${tools[@]}"; do
        awk -v c="$pages p, $label" -v t="$tool" -v w="${times[$tool]}" -v m="${mems[$tool]}" -v f="$fastest" \
            -v q="${mems[qpdf --pages]}" -v n="$expected" \
            'BEGIN { printf "%-26s %-13s %9.3f %9.1f %12.2fx %10.2fx %6d\n", c, t, w, m / 1024, (f > 0 ? w / f : 0), m / q, n }'
    done
done <<'EOF'
20000 5001 15000 middle half
20000 10000 10000 one page
20000 5 8 pages 5-8
1000 251 750 middle half
EOF

# Linearity: the middle half of both documents, runs alternating so that both
# see the same load on the machine; the fastest of each.
best=()
for ((run = 0; run < 5; ++run)); do
    for pages in 1000 20000; do
        started=$EPOCHREALTIME
        "$bin/remove_pages_cli" "$work/doc$pages.pdf" "$work/out.pdf" $((pages / 4 + 1)) $((pages * 3 / 4)) >/dev/null
        w=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f", b - a }')
        if [ -z "${best[$pages]:-}" ] || awk -v a="$w" -v b="${best[$pages]}" 'BEGIN { exit !(a < b) }'; then
            best[$pages]=$w
        fi
    done
done
awk -v big="${best[20000]}" -v small="${best[1000]}" \
    'BEGIN { printf "\nremovePages, middle half: 20000 pages take %.3f s, 1000 take %.3f s: %.1fx (linear: 20x; goal: at most 25x; fastest of 5 alternating runs)\n", big, small, big / small }'
