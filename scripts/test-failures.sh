#!/usr/bin/env bash
# Prints the tests that failed in the last ctest run of a build folder, each
# with what its output says of the failure (from ctest's own log of that
# run), so that a failure's cause shows at the end of a long log: of a
# GoogleTest program, the output of each failed case (and of a case that
# never ended, as when the program crashed); of any other test, its last
# lines. The toolkit's line for every window and font is left out.
#
#   scripts/test-failures.sh BUILD_DIR [LINES]
#
# LINES is how many lines are shown at most of each test (default 40).
# ctest writes its list of failed tests only when a test fails: remove
# BUILD_DIR/Testing/Temporary/LastTestsFailed.log before a run, so that an
# earlier run's list is not taken for the last one's.
# Prints nothing and exits 0 when the last run had no failure; exits 1
# otherwise.
set -euo pipefail

build=${1:?usage: $0 BUILD_DIR [LINES]}
lines=${2:-40}
failed=$build/Testing/Temporary/LastTestsFailed.log
log=$build/Testing/Temporary/LastTest.log
[ -s "$failed" ] || exit 0

# The output of test NAME: the lines between "Output:" and "<end of output>"
# after the line "N/M Testing: NAME".
output_of() {
    awk -v name="$1" '
        /^[0-9]+\/[0-9]+ Testing: / { current = substr($0, index($0, "Testing: ") + 9); inside = 0; next }
        current == name && /^<end of output>$/ { inside = 0; current = ""; next }
        current == name && inside { print }
        current == name && /^----------+$/ { inside = 1 }
    ' "$log" | grep -v -e '^Created an SDL renderer with name: ' -e '^Found TTF file: ' || true
}

# Of a GoogleTest program's output, the cases that failed or never ended;
# nothing when the output holds no case.
failed_cases_of() {
    awk '
        /^\[ RUN      \] / { case_lines = $0 "\n"; open = 1; next }
        open && /^\[  FAILED  \] / { printf "%s%s\n", case_lines, $0; open = 0; next }
        open && /^\[       OK \] / { open = 0; next }
        open { case_lines = case_lines $0 "\n" }
        END { if (open) printf "%s", case_lines }
    '
}

while IFS=: read -r _ name; do
    [ -n "$name" ] || continue
    echo "--- $name"
    [ -f "$log" ] || continue
    output=$(output_of "$name")
    cases=$(printf '%s\n' "$output" | failed_cases_of)
    if [ -n "$cases" ]; then
        printf '%s\n' "$cases" | tail -n "$lines"
    else
        printf '%s\n' "$output" | tail -n "$lines"
    fi
done <"$failed"
exit 1
