#!/usr/bin/env bash
# The Windows program under Wine at 192 dpi (Wine's LogPixels, as Windows'
# display settings set it): its window is twice as large as at 96 dpi, its
# text twice as tall; and file names in Chinese and in Arabic, which none of
# the program's faces has, are drawn from the fonts the system has (here
# WenQuanYi Micro Hei and DejaVu Sans copied into Windows' fonts folder), not
# as question marks: two names that differ in one character look different.
#   display_scale_windows_test.sh PROGRAM SCRATCH
set -euo pipefail
program=$1
scratch=$2
source "$(dirname "$0")/support/wine_desktop.sh"

rm -rf "$scratch"
mkdir -p "$scratch"
fonts=$WINEPREFIX/drive_c/windows/Fonts
mkdir -p "$fonts"
cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$fonts/test-wqy-microhei.ttc"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$fonts/test-dejavusans.ttf"

set_dpi() {
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
cleanup() {
    set_dpi 96
    rm -f "$fonts/test-wqy-microhei.ttc" "$fonts/test-dejavusans.ttf"
}
trap cleanup EXIT

# run_tool INPUT: starts the program on INPUT; sets `tool` to its process
# and `window` to its window.
tool=
window=
run_tool() {
    : >"$scratch/console.txt"
    "$wine" "$program" "$(windows_path "$1")" >"$scratch/console.txt" 2>&1 &
    tool=$!
    # SDL makes the window anew when it gives it its renderer: the window
    # to look at is the one there once the first face is loaded.
    for _ in $(seq 300); do
        grep -q '^Found TTF file: ' "$scratch/console.txt" && break
        sleep 0.1
    done
    window=$(wait_for_window "page removal")
}
stop_tool() {
    kill "$tool" 2>/dev/null || true
    wait "$tool" 2>/dev/null || true
    wait_until_gone "page removal"
}

# The path's row, as a picture's checksum.
row_of() {
    local window=$1 scale=$2 X Y WIDTH HEIGHT SCREEN
    eval "$(xtool xdotool getwindowgeometry --shell "$window")"
    xtool import -window root -crop "$((320 * scale))x$((30 * scale))+$((X + 180 * scale))+$((Y + 30 * scale))" +repage \
        rgb:- | md5sum
}

numbered_pdf "$scratch/plain.pdf" 10
for name in 报报 报告 كك كت; do
    cp "$scratch/plain.pdf" "$scratch/$name.pdf"
done

for dpi in 96 192; do
    set_dpi "$dpi"
    scale=$((dpi / 96))
    declare -A rows=()
    for name in 报报 报告 كك كت; do
        run_tool "$scratch/$name.pdf"
        for _ in $(seq 50); do
            eval "$(xtool xdotool getwindowgeometry --shell "$window")"
            [ "$WIDTH" -eq $((500 * scale)) ] && [ "$HEIGHT" -eq $((400 * scale)) ] && break
            sleep 0.2
        done
        [ "$WIDTH" -eq $((500 * scale)) ] || fail "at $dpi dpi the window is $WIDTH wide"
        [ "$HEIGHT" -eq $((400 * scale)) ] || fail "at $dpi dpi the window is $HEIGHT high"
        # The input's path, drawn beside "Input file": dark pixels on its row.
        for _ in $(seq 100); do
            [ "$(pixels_in "$window" $((180 * scale)) $((30 * scale)) $((300 * scale)) $((30 * scale)) 'r < 0.3 && g < 0.3 && b < 0.3')" -gt 20 ] && break
            sleep 0.2
        done
        sleep 1
        rows[$name]=$(row_of "$window" "$scale")
        stop_tool
    done
    [ "${rows[报报]}" != "${rows[报告]}" ] || fail "at $dpi dpi the Chinese names look alike (question marks)"
    [ "${rows[كك]}" != "${rows[كت]}" ] || fail "at $dpi dpi the Arabic names look alike (question marks)"
done
echo "PASSED"
