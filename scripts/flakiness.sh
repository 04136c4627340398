#!/usr/bin/env bash
# Runs the whole test suite of a build folder again and again on a busy
# machine and lists every test that failed even once: a test that waits on
# the clock instead of on what it checks fails here long before it fails in
# CI.
#
#   scripts/flakiness.sh [-n LOADED_RUNS] [-m TWO_CORE_RUNS] [BUILD_DIR [CTEST_OPTION...]]
#
#   LOADED_RUNS    runs on every processor this script may use, each beside
#                  a load that keeps every one of them busy (default 5)
#   TWO_CORE_RUNS  runs on two processors only (taskset), beside a load that
#                  keeps both busy: the smallest machine CI runs on (default 3)
#
# BUILD_DIR (default build) must be built; options after it go to ctest
# (`-E start_command_build` leaves out the test that builds the tool afresh).
# Each run's ctest output goes to BUILD_DIR/flakiness/; the end lists each
# test that failed, in how many runs, with what its output said the first
# time. Exits 1 when any test failed.
set -euo pipefail

loaded_runs=5
two_core_runs=3
while getopts n:m: option; do
    case $option in
        n) loaded_runs=$OPTARG ;;
        m) two_core_runs=$OPTARG ;;
        *) echo "usage: $0 [-n LOADED_RUNS] [-m TWO_CORE_RUNS] [BUILD_DIR [CTEST_OPTION...]]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
build=$(realpath "${1:-build}")
shift $(($# > 0 ? 1 : 0))
ctest_options=("$@")
script_dir=$(cd "$(dirname "$0")" && pwd)
[ -f "$build/CTestTestfile.cmake" ] || { echo "$build holds no tests: configure and build it first" >&2; exit 2; }

results=$build/flakiness
rm -rf "$results"
mkdir -p "$results"

# The processors this script may use, one number a line (from a list such
# as 0-3,8,10-11).
allowed_cpus() {
    local list range
    list=$(awk '/^Cpus_allowed_list:/ { print $2 }' /proc/self/status)
    for range in ${list//,/ }; do
        if [[ $range == *-* ]]; then
            seq "${range%-*}" "${range#*-}"
        else
            echo "$range"
        fi
    done
}
mapfile -t cpus < <(allowed_cpus)
two_cpus=${cpus[0]},${cpus[1]:-${cpus[0]}}

# A load of one busy process per processor named, at the tests' own priority.
load_pids=()
start_load() {
    local cpu
    for cpu in "$@"; do
        taskset -c "$cpu" bash -c 'while :; do :; done' &
        load_pids+=($!)
    done
}
stop_load() {
    [ ${#load_pids[@]} -gt 0 ] || return 0
    kill "${load_pids[@]}" 2>/dev/null || true
    wait "${load_pids[@]}" 2>/dev/null || true
    load_pids=()
}
trap stop_load EXIT

declare -A failures=()
runs=0
# run_suite NAME [taskset CPUS]: one run of the suite beside the load.
run_suite() {
    local name=$1
    shift
    local pinned=() jobs=${#cpus[@]} started=$SECONDS status=0
    if [ $# -gt 0 ]; then
        pinned=(taskset -c "$1")
        jobs=2
    fi
    runs=$((runs + 1))
    # ctest writes its list of failed tests only when one fails.
    rm -f "$build/Testing/Temporary/LastTestsFailed.log"
    "${pinned[@]}" ctest --test-dir "$build" --output-on-failure -j"$jobs" "${ctest_options[@]}" \
        >"$results/$name.log" 2>&1 || status=$?
    "$script_dir/test-failures.sh" "$build" >"$results/$name.failures" || true
    local test count=0
    while IFS=: read -r _ test; do
        [ -n "$test" ] || continue
        failures[$test]="${failures[$test]:-} $name"
        count=$((count + 1))
    done < <(cat "$build/Testing/Temporary/LastTestsFailed.log" 2>/dev/null)
    if [ $status -ne 0 ] && [ $count -eq 0 ]; then
        failures["(ctest itself, status $status)"]="${failures["(ctest itself, status $status)"]:-} $name"
    fi
    echo "flakiness: $name: $count failed, $((SECONDS - started)) s"
}

for ((run = 1; run <= loaded_runs; run++)); do
    start_load "${cpus[@]}"
    run_suite "loaded-$run"
    stop_load
done
for ((run = 1; run <= two_core_runs; run++)); do
    start_load "${cpus[0]}" "${cpus[1]:-${cpus[0]}}"
    run_suite "two-cores-$run" "$two_cpus"
    stop_load
done

echo "flakiness: $runs runs ($loaded_runs beside a load on ${#cpus[@]} processors, $two_core_runs on processors $two_cpus with a load)"
if [ ${#failures[@]} -eq 0 ]; then
    echo "flakiness: no test failed"
    exit 0
fi
for test in "${!failures[@]}"; do
    set -- ${failures[$test]}
    echo "FAILED in $# of $runs runs: $test (runs:$(printf ' %s' "$@"))"
    # What it said the first time, from that run's failures.
    awk -v name="--- $test" '$0 == name { show = 1; next } /^--- / { show = 0 } show' "$results/$1.failures" |
        sed 's/^/    /'
done
exit 1
