#!/usr/bin/env bash
# The Windows program from the command line under Wine: file names of any
# script in its arguments (Windows hands them over in UTF-16, the program
# reads them as UTF-8), its words on the console in UTF-8, a password file,
# a failure's reason and status, and a file given alone, as "Open with"
# gives it, taken as the window's input.
#   command_line_windows_test.sh PROGRAM PROBE SCRATCH
set -euo pipefail
program=$1
probe=$2
scratch=$3
source "$(dirname "$0")/support/wine_desktop.sh"

rm -rf "$scratch"
mkdir -p "$scratch"
input=$scratch/Отчёт.pdf
output="$scratch/café 📄.pdf"
numbered_pdf "$input" 10

version=$("$wine" "$program" --version | tr -d '\r')
[[ $version == "page-removal "[0-9]* ]] || fail "--version printed: $version"

said=$("$wine" "$program" --remove 2-3 --verbose "$(windows_path "$input")" "$(windows_path "$output")" | tr -d '\r')
[ "$said" = 'Removed 2 pages (2–3); "café 📄.pdf" has 8 pages.' ] || fail "--verbose printed: $said"
[ "$(page_numbers "$output")" = "1 4 5 6 7 8 9 10" ] || fail "the output has pages $(page_numbers "$output")"

# A password read from a file with a non-Latin name.
qpdf --encrypt секрет owner 256 -- "$input" "$scratch/protected.pdf"
printf 'секрет\n' >"$scratch/пароль.txt"
"$wine" "$program" --remove 10 --password-file "$(windows_path "$scratch/пароль.txt")" \
    "$(windows_path "$scratch/protected.pdf")" "$(windows_path "$scratch/out.pdf")"
[ "$(page_numbers "$scratch/out.pdf" секрет)" = "1 2 3 4 5 6 7 8 9" ] || fail "the protected output is wrong"

# A missing input: the reason on standard error, status 1, nothing written.
status=0
reason=$("$wine" "$program" --remove 1 "$(windows_path "$scratch/нет.pdf")" "$(windows_path "$scratch/x.pdf")" \
    2>&1 >/dev/null | tr -d '\r') || status=$?
[ $status -eq 1 ] || fail "a missing input ended with status $status"
[[ $reason == *"нет.pdf"*"does not exist"* ]] || fail "a missing input said: $reason"
[ ! -e "$scratch/x.pdf" ] || fail "an output was written for a missing input"

# The file alone: the window opens with it as the input, and shows its name
# beside "Input file" (dark text where the row is white without one).
"$wine" "$program" "$(windows_path "$input")" >"$scratch/console.txt" 2>&1 &
tool=$!
trap 'kill $tool 2>/dev/null || true' EXIT
# The window is looked for once the text is drawn: SDL makes the window anew
# for an OpenGL renderer.
for _ in $(seq 300); do
    grep -q '^Found TTF file: ' "$scratch/console.txt" && break
    sleep 0.1
done
window=$(wait_for_window "page removal")
eval "$(xtool xdotool getwindowgeometry --shell "$window")"
darkest=1
for _ in $(seq 50); do
    xtool import -window root "$scratch/screen.png"
    darkest=$(convert "$scratch/screen.png" -crop "300x20+$((X + 180))+$((Y + 30))" -colorspace Gray \
        -format '%[fx:minima]' info:)
    awk -v d="$darkest" 'BEGIN { exit !(d < 0.3) }' && break
    sleep 0.2
done
awk -v d="$darkest" 'BEGIN { exit !(d < 0.3) }' || fail "no input file name is shown (darkest $darkest)"
close_program "$probe" "page removal" $tool || fail "the program ended with status $?"
trap - EXIT
echo "PASSED"
