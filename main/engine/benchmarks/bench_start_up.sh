#!/usr/bin/env bash
# The cost of starting the tool's programs as whole processes, next to the
# peers' programs doing as little: `page-removal --version` (the command line,
# which loads QPDF alone), `page-removal-window --version` (what the command
# line would cost if it loaded the window's libraries too) against
# `qpdf --version` and `mutool -v`; and the libraries each loads, from the
# dynamic loader's own list.
#
#   cmake --build build --target page-removal
#   main/engine/benchmarks/bench_start_up.sh [BUILD_DIR]     (default: build)
#
# Needs hyperfine and the peers: scripts/setup.sh --bench. RUNS=n runs of
# each (default 100, after 10 warm-up runs), as hyperfine runs them: the
# program itself, no shell between. PROGRAM=path measures another build of
# page-removal. Each figure is the median.
#
# Goal: page-removal --version within 2 ms of qpdf --version.
set -euo pipefail

build=${1:-build}
program=${PROGRAM:-$build/main/page-removal}
window=$(dirname "$program")/page-removal-window
runs=${RUNS:-100}
[ -x "$program" ] || { echo "missing $program: build it first (see the header of $0)" >&2; exit 2; }
for tool in hyperfine qpdf mutool; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh --bench" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/bench-start-up.XXXXXX")
trap 'rm -rf "$work"' EXIT

commands=("$program --version" "qpdf --version" "mutool -v")
if [ -x "$window" ]; then
    commands+=("$window --version")
fi
printf 'Start-up benchmark, %s, %s cores, load %s, median of %s runs\n' "$(date -u '+%Y-%m-%d %H:%M UTC')" \
    "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)" "$runs"
hyperfine --shell=none --style none --warmup 10 --runs "$runs" --export-csv "$work/times.csv" "${commands[@]}" \
    >/dev/null 2>&1

# The libraries the loader loads for a command, counted.
libraries() { # command...
    LD_DEBUG=libs LD_DEBUG_OUTPUT=$work/loader "$@" >/dev/null 2>&1 || true
    cat "$work"/loader.* | sed -n 's/.*calling init: //p' | sort -u | wc -l
    rm -f "$work"/loader.*
}

printf '\n%-44s %9s %10s\n' "command" "median ms" "libraries"
# hyperfine's columns: command,mean,stddev,median,user,system,min,max
while IFS=, read -r command _ _ median _; do
    [ "$command" != command ] || continue
    # shellcheck disable=SC2086 # the command's words
    printf '%-44s %9.2f %10s\n' "${command/#$build\//}" "$(awk -v m="$median" 'BEGIN { print m * 1000 }')" \
        "$(libraries $command)"
done <"$work/times.csv"

median_of() { # command
    awk -F, -v c="$1" '$1 == c { print $4 * 1000 }' "$work/times.csv"
}
awk -v ours="$(median_of "$program --version")" -v qpdf="$(median_of "qpdf --version")" \
    'BEGIN { d = ours - qpdf; printf "\npage-removal --version: %+.2f ms against qpdf --version (goal: at most +2 ms: %s)\n", d, (d <= 2 ? "met" : "MISSED") }'
