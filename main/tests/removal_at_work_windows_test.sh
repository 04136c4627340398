#!/usr/bin/env bash
# The Windows program under Wine during a removal that takes seconds (a
# 20,000-page input): the window keeps drawing while it works (screenshots
# taken meanwhile differ), "Done!" comes once and the output lacks exactly
# the pages removed; then the window closed while the removal works: the
# program ends with status 0 and the output is left as it was (none), with
# no temporary file beside it.
#   removal_at_work_windows_test.sh PROGRAM PROBE SCRATCH
set -euo pipefail
program=$1
probe=$2
scratch=$3
source "$(dirname "$0")/support/wine_desktop.sh"

rm -rf "$scratch"
mkdir -p "$scratch/shots"
input=$scratch/large.pdf
numbered_pdf "$scratch/written.pdf" 20000
qpdf "$scratch/written.pdf" "$input" || [ $? -eq 3 ]  # 3: warnings (the table qpdf rebuilt)
rm "$scratch/written.pdf"

tool=
window=
trap 'kill $tool 2>/dev/null || true' EXIT
# start_tool OUTPUT: the program on the input, with OUTPUT chosen in the save
# dialog.
start_tool() {
    local log=$scratch/console.txt
    : >"$log"
    "$wine" "$program" "$(windows_path "$input")" >"$log" 2>&1 &
    tool=$!
    # SDL makes the window anew for its renderer: looked for once the
    # first face is loaded.
    for _ in $(seq 300); do
        grep -q '^Found TTF file: ' "$log" && break
        sleep 0.1
    done
    window=$(wait_for_window "page removal")
    click "$window" 80 95
    enter_line "$probe" "Select output file" "$(windows_path "$1")"
    wait_until_gone "Select output file"
}

# The removal, watched: six screenshots a quarter of a second apart.
start_tool "$scratch/output.pdf"
click "$window" 80 195
for shot in 1 2 3 4 5 6; do
    eval "$(xtool xdotool getwindowgeometry --shell "$window")"
    xtool import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$scratch/shots/$shot.rgb" 2>/dev/null || true
    sleep 0.25
done
distinct=$(md5sum "$scratch"/shots/*.rgb | cut -d" " -f1 | sort -u | wc -l)
[ "$distinct" -ge 2 ] || fail "the window showed the same picture throughout the removal"
wait_for_window "Information" >/dev/null
xtool xdotool key Return
wait_until_gone "Information"
[ "$(qpdf --show-npages "$scratch/output.pdf")" = 19996 ] || fail "the output has $(qpdf --show-npages "$scratch/output.pdf") pages"
close_program "$probe" "page removal" "$tool" || fail "the program ended with status $?"

# Closed at once while it works: Alt+F4, as a user closes a window.
start_tool "$scratch/closed early.pdf"
click "$window" 80 195
sleep 0.3
xtool xdotool windowfocus --sync "$window" key alt+F4
status=
for _ in $(seq 300); do
    if ! kill -0 "$tool" 2>/dev/null; then
        status=0
        wait "$tool" || status=$?
        break
    fi
    sleep 0.1
done
[ -n "$status" ] || fail "the program did not end within 30 s of its window being closed"
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ ! -e "$scratch/closed early.pdf" ] || fail "the removal stopped by closing the window left an output"
leftover=$(find "$scratch" -maxdepth 1 -type f ! -name large.pdf ! -name output.pdf ! -name console.txt)
[ -z "$leftover" ] || fail "files left beside the output: $leftover"
trap - EXIT
echo "PASSED"
