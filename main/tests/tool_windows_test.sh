#!/usr/bin/env bash
# The Windows program end to end under Wine, as a user works it: the window
# opens and says so on the console, the input and the output are chosen in
# Windows' own file dialogs by typing their names (of other scripts than
# Latin), the password of a protected input goes into Windows' own masked
# dialog, the pages "Remove" takes away show as thumbnails below it,
# "Remove" ends in "Done!", and the output is what the Linux qpdf
# reads back: the right pages, the password kept.
#   tool_windows_test.sh PROGRAM PROBE SCRATCH
set -euo pipefail
program=$1
probe=$2
scratch=$3
source "$(dirname "$0")/support/wine_desktop.sh"

rm -rf "$scratch"
mkdir -p "$scratch/Выход"
input=$scratch/Отчёт.pdf
output="$scratch/Выход/café 📄.pdf"
numbered_pdf "$scratch/plain.pdf" 10
qpdf --encrypt reader owner 256 -- "$scratch/plain.pdf" "$input"

log=$scratch/console.txt
"$wine" "$program" >"$log" 2>&1 &
tool=$!
trap 'kill $tool 2>/dev/null || true' EXIT
# The console's diagnostic lines: the renderer, and the face of the buttons'
# text found first where Windows keeps its fonts. The window is looked for
# once they are out: SDL makes the window anew for an OpenGL renderer.
for _ in $(seq 300); do
    grep -q '^Found TTF file: ' "$log" && break
    sleep 0.1
done
grep -q '^Created an SDL renderer with name: ' "$log" || fail "no renderer line: $(cat "$log")"
grep -q '^Found TTF file: C:/Windows/Fonts[/\\]arial\.ttf' "$log" || fail "the font was not found first in C:/Windows/Fonts: $(cat "$log")"
window=$(wait_for_window "page removal")

# "Input file": Windows' open dialog; the protected input asks its password.
click "$window" 80 45
enter_line "$probe" "Select input file" "$(windows_path "$input")"
wait_until_gone "Select input file"
password_title='Password for "Отчёт.pdf"'
wait_for_window "$password_title" >/dev/null
window_texts "$probe" "$password_title" | grep -qx $'Edit\t(masked)' || fail "the password field is not masked"
type_line reader
wait_until_gone "$password_title"

# Below "Remove", the pages it would take away, 5 to 8, drawn by the
# render worker (page-removal-render-worker.exe, beside the window's
# program, in a process of its own): the window grows for the strip, whose thumbnails are framed in red
# and show their pages' black bands once rendered.
strip_shown=false
for _ in $(seq 150); do
    eval "$(xtool xdotool getwindowgeometry --shell "$window")"
    if [ "$HEIGHT" -ge 400 ] &&
        [ "$(pixels_in "$window" 0 220 "$WIDTH" 180 'r > 0.7 && g < 0.15 && b < 0.15')" -gt 50 ] &&
        [ "$(pixels_in "$window" 0 220 "$WIDTH" 180 'r < 0.2 && g < 0.2 && b < 0.2')" -gt 200 ]; then
        strip_shown=true
        break
    fi
    sleep 0.2
done
$strip_shown || fail "no strip of rendered pages below \"Remove\" (window ${WIDTH}x${HEIGHT})"

# "Output file": Windows' save dialog, into a folder with a Cyrillic name, a
# name with a character beyond UTF-16's first plane.
click "$window" 80 95
enter_line "$probe" "Select output file" "$(windows_path "$output")"
wait_until_gone "Select output file"

# "Remove": pages 5 to 8 go, and the program says it is done.
click "$window" 80 195
wait_for_window "Information" >/dev/null
texts=$(window_texts "$probe" "Information")
grep -q 'Done!' <<<"$texts" || fail "no \"Done!\" in the message: $texts"
xtool xdotool key Return
wait_until_gone "Information"

[ "$(page_numbers "$output" reader)" = "1 2 3 4 9 10" ] || fail "the output has pages $(page_numbers "$output" reader)"
qpdf --password=reader --check "$output" >/dev/null || fail "qpdf finds the output damaged"
qpdf --requires-password "$output" || fail "the output lost its password"
[ "$(ls "$scratch/Выход")" = "café 📄.pdf" ] || fail "the output folder holds: $(ls "$scratch/Выход")"

# Closing the window ends the program with status 0.
close_program "$probe" "page removal" $tool || fail "the program ended with status $?"
trap - EXIT
echo "PASSED"
