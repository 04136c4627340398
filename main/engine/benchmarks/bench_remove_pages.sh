#!/usr/bin/env bash
# Wall time and peak memory of the tool's command line, `page-removal --remove
# PAGES IN OUT` as a whole process (its start-up, and the sync that puts its
# output on the disk, included), next to the fastest ways other tools have to
# do the same removal: `mutool merge -o OUT IN KEEP` and
# `qpdf --empty --pages IN KEEP -- OUT`; `pdftk IN cat KEEP output OUT` is run
# once per case, for reference only.
#
#   cmake -S . -B build -DPAGE_REMOVAL_BUILD_BENCHMARKS=ON
#   cmake --build build --target page-removal make_numbered_pdf make_image_pdf
#   main/engine/benchmarks/bench_remove_pages.sh [BUILD_DIR]     (default: build)
#
# Needs the peers and GNU time: scripts/setup.sh --bench. REPEAT=n rounds
# (default 5); in each round every tool runs once, one after the other, so
# that all of them see the same load on the machine; each figure is the
# median of the rounds (peak memory: the largest). A peer that takes more than
# 20 s runs once. page-removal runs under three
# output names of different lengths (the name shifts the heap's layout) and
# the slowest of them is reported. PROGRAM=path measures another build of
# page-removal. Before each run the file systems are synced (outside the
# timing), so that no run waits for the disk to take what the one before left
# in memory. The documents are generated into a temporary folder that is
# removed at the end.
#
# Goals: both 20,000-page cases at most 0.5x the fastest peer; the 1,000-page
# case at most 1.2x mutool; the image document at most 1.0x qpdf for every
# output name (our output is synced to disk, qpdf's is not); peak memory at
# most max(1.35x qpdf's, qpdf's + 8 MiB); 20x the pages at most 25x the time.
#
# Last, the size of the output with the middle half of the pages removed,
# next to qpdf's for the same kept pages, on every document here, on one whose
# pages share one /Resources naming every page's image, and on the manuals of
# Debian's bash-doc where installed. Goal: no larger than qpdf's, which keeps
# neither bookmarks nor named destinations, links to other pages, forms or
# structure; our output keeps them, and object streams as the input had
# them. It keeps the document's information and XMP metadata too, which
# qpdf's drops: on a small manual that alone can tip it (bash.pdf: 1.5 KB).
set -euo pipefail

build=${1:-build}
bin=$build/main/engine/benchmarks
program=${PROGRAM:-$build/main/page-removal}
rounds=${REPEAT:-5}
for tool in "$program" "$bin/make_numbered_pdf" "$bin/make_image_pdf"; do
    [ -x "$tool" ] || { echo "missing $tool: build it first (see the header of $0)" >&2; exit 2; }
done
for tool in mutool pdftk qpdf /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh --bench" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/bench-remove-pages.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A numbered document of $1 pages, compressed and with object streams as
# current PDF producers write them.
make_numbered_document() {
    "$bin/make_numbered_pdf" "$1" "$work/raw.pdf"
    qpdf --object-streams=generate "$work/raw.pdf" "$work/doc$1.pdf"
    rm -f "$work/raw.pdf"
}

# Runs a command once, its output file removed first (replacing a large file
# costs the file system time that is not the tool's); appends the wall time
# (seconds, to the microsecond: GNU time's own figure has 10 ms steps) to
# walls[$key] and keeps the largest peak resident size (KiB) in peaks[$key].
declare -A walls peaks wall
run() { # key output command...
    local key=$1 output=$2 started kb
    shift 2
    rm -f "$output"
    sync
    started=$EPOCHREALTIME
    if ! /usr/bin/time -f "%M" -o "$work/time" "$@" >"$work/log" 2>&1; then
        echo "failed: $*" >&2
        cat "$work/log" >&2
        exit 1
    fi
    walls[$key]+="$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f", b - a }') "
    read -r kb <"$work/time"
    if ((kb > ${peaks[$key]:-0})); then peaks[$key]=$kb; fi
    last_output=$output
}

# A peer whose first run took more than 20 s (mutool on some ranges of the
# 20,000-page document takes minutes) runs only once.
slow() { # key
    awk -v w="${walls[$1]%% *}" 'BEGIN { exit !(w > 20) }'
}

median() { # values...
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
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

check_pages() { # tool expected
    local count
    count=$(qpdf --show-npages "$last_output")
    [ "$count" -eq "$2" ] || { echo "$1 kept $count pages, not $2" >&2; exit 1; }
}

printf 'Page removal benchmark, %s, %s cores, median of %s rounds\n' "$(date -u '+%Y-%m-%d %H:%M UTC')" "$(nproc)" "$rounds"
printf 'peers: %s; %s; %s\n' "$(mutool -v 2>&1 | head -n 1)" "$(qpdf --version | head -n 1)" \
    "$(pdftk --version 2>/dev/null | sed -n 's/^pdftk \(port to java \)\{0,1\}/pdftk /p' | head -n 1)"

make_numbered_document 20000
make_numbered_document 1000
# 300 pages of one incompressible 1 MiB image each.
"$bin/make_image_pdf" 300 "$work/images300.pdf"

names=("$work/o.pdf" "$work/output-$$.pdf"
    "$work/a-rather-long-output-name-such-as-a-user-might-choose-for-the-shortened-report-$$.pdf")

# One line of the table; uses the case's label, wall, peaks and fastest.
row() { # tool key goal-text
    awk -v c="$label" -v t="$1" -v w="${wall[$2]}" -v m="${peaks[$2]}" -v f="$fastest" -v q="${peaks[qpdf]}" -v g="$3" \
        'BEGIN { printf "%-30s %-26s %8.3f %9.1f %8.2fx %8.2fx  %s\n", c, t, w, m / 1024, w / f, m / q, g }'
}

printf '\n%-30s %-26s %8s %9s %9s %9s  %s\n' "case" "tool" "wall s" "peak MiB" "/fastest" "mem/qpdf" "goal"
while read -r document pages start end goal label; do
    input=$work/$document
    expected=$((pages - (end - start + 1)))
    walls=() peaks=()
    for ((round = 0; round < rounds; ++round)); do
        for ((n = 0; n < ${#names[@]}; ++n)); do
            run "page-removal $n" "${names[n]}" "$program" --remove "$start-$end" "$input" "${names[n]}"
            check_pages page-removal "$expected"
        done
        if ((round == 0)) || ! slow mutool; then
            run mutool "$work/m.pdf" mutool merge -o "$work/m.pdf" "$input" "$(kept_ranges "$pages" "$start" "$end" , N)"
            check_pages mutool "$expected"
        fi
        if ((round == 0)) || ! slow qpdf; then
            run qpdf "$work/q.pdf" qpdf --empty --pages "$input" "$(kept_ranges "$pages" "$start" "$end" , z)" -- "$work/q.pdf"
            check_pages qpdf "$expected"
        fi
    done
    # shellcheck disable=SC2046 # the ranges are separate arguments
    run pdftk "$work/p.pdf" pdftk "$input" cat $(kept_ranges "$pages" "$start" "$end" ' ' end) output "$work/p.pdf"
    check_pages pdftk "$expected"

    wall=()
    for key in "${!walls[@]}"; do
        # shellcheck disable=SC2086 # the runs are separate arguments
        wall[$key]=$(median ${walls[$key]})
    done
    slowest=0
    for ((n = 1; n < ${#names[@]}; ++n)); do
        if awk -v a="${wall[page-removal $n]}" -v b="${wall[page-removal $slowest]}" 'BEGIN { exit !(a > b) }'; then
            slowest=$n
        fi
    done
    fastest=$(printf '%s\n' "${wall[mutool]}" "${wall[qpdf]}" | sort -g | head -n 1)
    case $goal in
        peer) anchor=$fastest anchor_name="fastest peer" limit=0.5 ;;
        mutool) anchor=${wall[mutool]} anchor_name=mutool limit=1.2 ;;
        qpdf) anchor=${wall[qpdf]} anchor_name=qpdf limit=1.0 ;;
    esac
    for ((n = 0; n < ${#names[@]}; ++n)); do
        name=${names[n]##*/}
        verdict=""
        if ((n == slowest)); then
            verdict=$(awk -v w="${wall[page-removal $n]}" -v a="$anchor" -v l="$limit" -v an="$anchor_name" \
                -v m="${peaks[page-removal $n]}" -v q="${peaks[qpdf]}" \
                'BEGIN { r = w / a; ml = (q * 1.35 > q + 8192 ? q * 1.35 : q + 8192);
                         printf "slowest name: %.2fx %s (goal <= %sx: %s), memory %s", r, an, l,
                                (r <= l ? "met" : "MISSED"), (m <= ml ? "met" : "MISSED") }')
        fi
        row "page-removal (${#name}-char name)" "page-removal $n" "$verdict"
    done
    row "mutool merge" mutool ""
    row "qpdf --empty --pages" qpdf ""
    row "pdftk cat (1 run)" pdftk ""
done <<'EOF'
doc20000.pdf 20000 5001 15000 peer 20000 pages, 5001-15000
doc20000.pdf 20000 5 8 peer 20000 pages, 5-8
doc1000.pdf 1000 251 750 mutool 1000 pages, 251-750
images300.pdf 300 101 200 qpdf 300 images of 1 MiB, 101-200
EOF

# Linearity: the middle half of both numbered documents, runs alternating so
# that both see the same load; the fastest of each.
best=()
for ((run = 0; run < rounds; ++run)); do
    for pages in 1000 20000; do
        sync
        started=$EPOCHREALTIME
        "$program" --remove $((pages / 4 + 1))-$((pages * 3 / 4)) "$work/doc$pages.pdf" "$work/o.pdf" >/dev/null
        w=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f", b - a }')
        if [ -z "${best[$pages]:-}" ] || awk -v a="$w" -v b="${best[$pages]}" 'BEGIN { exit !(a < b) }'; then
            best[pages]=$w
        fi
    done
done
awk -v big="${best[20000]}" -v small="${best[1000]}" -v n="$rounds" \
    'BEGIN { r = big / small; printf "\npage-removal, middle half: 20000 pages take %.3f s, 1000 take %.3f s: %.1fx (linear: 20x; goal: at most 25x: %s; fastest of %d alternating runs)\n", big, small, r, (r <= 25 ? "met" : "MISSED"), n }'

# Output sizes.
"$bin/make_image_pdf" 40 "$work/shared40.pdf" shared
size_row() { # label input pages
    local label=$1 input=$2 pages=$3 start end ours theirs
    start=$((pages / 4 + 1)) end=$((pages * 3 / 4))
    "$program" --remove "$start-$end" "$input" "$work/size-ours.pdf" >/dev/null
    # Status 3: done, with warnings about the input.
    qpdf --empty --pages "$input" "$(kept_ranges "$pages" "$start" "$end" , z)" -- "$work/size-qpdf.pdf" || [ $? -eq 3 ]
    ours=$(stat -c %s "$work/size-ours.pdf") theirs=$(stat -c %s "$work/size-qpdf.pdf")
    awk -v l="$label" -v a="$ours" -v b="$theirs" \
        'BEGIN { printf "%-44s %12d %12d %7.2fx  %s\n", l, a, b, a / b, (a <= b ? "met" : "MISSED") }'
}
printf '\n%-44s %12s %12s %8s  %s\n' "output size, middle half removed" "page-removal" "qpdf" "ratio" "goal: no larger"
size_row "20000 pages" "$work/doc20000.pdf" 20000
size_row "1000 pages" "$work/doc1000.pdf" 1000
size_row "300 images of 1 MiB" "$work/images300.pdf" 300
size_row "40 images of 1 MiB, one shared /Resources" "$work/shared40.pdf" 40
for manual in /usr/share/doc/bash/bash.pdf /usr/share/doc/bash/bashref.pdf; do
    if [ -f "$manual" ]; then
        size_row "${manual##*/} (bash-doc)" "$manual" "$(qpdf --show-npages "$manual")"
    fi
done
