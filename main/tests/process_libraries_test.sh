#!/usr/bin/env bash
# Each of the tool's processes loads what it uses, as the processes
# themselves show it:
# - the command line removing pages: the dynamic loader's own list of every
#   library it loaded during the whole run (LD_DEBUG=libs, which also sees a
#   library opened late) holds QPDF and no window, sound, graphics or
#   rendering library (SDL, GL, X11, Wayland, ALSA, PulseAudio, Poppler);
# - the command line finding blank pages (--remove blank): the same for its
#   own process, while the render worker it starts loads Poppler and none of
#   the window's libraries;
# - the window, opened by page-removal with a file, with the strip's pictures
#   on screen: the same process (page-removal hands it over in place) maps
#   SDL and no Poppler, and its render worker maps Poppler and no SDL, GL or
#   X11 (/proc/PID/maps).
#
#   process_libraries_test.sh PROGRAM_FOLDER SCRATCH
set -euo pipefail

folder=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

window_libraries='lib(SDL2|GL|EGL|GLX|GLdispatch|X11|xcb|wayland|asound|pulse|drm)[-_.]|_dri\.so'
poppler_libraries='libpoppler'

# Ten pages filled with blue, which the strip shows as blue pictures.
cat >"$scratch/page.pdf" <<'EOF'
%PDF-1.4
1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj
2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj
3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >> endobj
4 0 obj << /Length 26 >> stream
0 0 1 rg 0 0 612 792 re f
endstream endobj
trailer << /Root 1 0 R /Size 5 >>
%%EOF
EOF
# qpdf rebuilds the cross-reference table the hand-written file lacks (status 3: warnings).
qpdf "$scratch/page.pdf" "$scratch/one.pdf" 2>/dev/null || [ $? -eq 3 ] || fail "qpdf cannot read the page"
qpdf --empty --pages "$scratch/one.pdf" 1,1,1,1,1,1,1,1,1,1 -- "$scratch/ten.pdf"

# The libraries the loader loaded, one path a line.
loaded() { # LD_DEBUG output file
    sed -n 's/.*calling init: //p' "$1" | sort -u
}

LD_DEBUG=libs LD_DEBUG_OUTPUT=$scratch/loader "$folder/page-removal" --remove 2-3 "$scratch/ten.pdf" \
    "$scratch/out.pdf" || fail "the command line failed (status $?)"
[ "$(qpdf --show-npages "$scratch/out.pdf")" -eq 8 ] || fail "the command line did not remove the pages"
logs=("$scratch"/loader.*)
[ ${#logs[@]} -eq 1 ] || fail "expected one process's list of libraries, found: ${logs[*]}"
command_line=$(loaded "${logs[0]}")
grep -q '/libqpdf\.so' <<<"$command_line" || fail "the loader's list does not name QPDF: $command_line"
! grep -E "$window_libraries|$poppler_libraries" <<<"$command_line" ||
    fail "the command line loads the libraries above"
echo "command line: $(wc -l <<<"$command_line") libraries, QPDF and none of the window's or Poppler"

# Blank pages: the command line renders the pages it cannot judge from their
# content (the blue ones) in the render worker, which alone loads Poppler.
rm -f "$scratch"/loader.*
LD_DEBUG=libs LD_DEBUG_OUTPUT=$scratch/loader "$folder/page-removal" --remove blank "$scratch/ten.pdf" \
    "$scratch/out.pdf" || fail "the command line failed to remove the blank pages (status $?)"
workers=0
for log in "$scratch"/loader.*; do
    libraries=$(loaded "$log")
    if grep -q 'initialize program: .*page-removal-render-worker' "$log"; then
        workers=$((workers + 1))
        grep -q '/libpoppler' <<<"$libraries" || fail "the render worker loads no Poppler"
        ! grep -E "$window_libraries" <<<"$libraries" || fail "the render worker loads the window's libraries"
    else
        ! grep -E "$window_libraries|$poppler_libraries" <<<"$libraries" ||
            fail "the command line loads the window's libraries or Poppler while it finds blank pages"
    fi
done
[ "$workers" -ge 1 ] || fail "no render worker was started for the blank pages"
echo "blank pages: $(ls "$scratch"/loader.* | wc -l) processes, Poppler only in the render worker"

# The window, on a display of its own.
exec 3>"$scratch/display"
# -noreset: an X server that resets when its last client goes (a poll of
# xdotool's) turns away a program that connects meanwhile, and SDL then opens
# its window off screen without a word.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
tool=
cleanup() {
    [ -z "$tool" ] || kill -9 "$tool" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 300); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
[ -s "$scratch/display" ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
export DISPLAY=:$(head -n 1 "$scratch/display")

# (The sanitizer run of CI checks the window without leak detection, as it
# does the tool everywhere: PAGE_REMOVAL_TOOL_ASAN_OPTIONS.)
env SDL_AUDIODRIVER=dummy ${PAGE_REMOVAL_TOOL_ASAN_OPTIONS:+ASAN_OPTIONS=$PAGE_REMOVAL_TOOL_ASAN_OPTIONS} \
    "$folder/page-removal" "$scratch/ten.pdf" >"$scratch/tool.out" 2>&1 &
tool=$!
# The strip's first pictures on screen: blue pixels, which only a page
# rendered by the worker brings.
shown=no
for _ in $(seq 600); do
    if timeout 20 import -window root "$scratch/screen.png" 2>/dev/null &&
        [ "$(convert "$scratch/screen.png" -fill black +opaque '#0000ff' -fill white -opaque '#0000ff' \
            -format '%[fx:int(mean*w*h)]' info:)" -gt 200 ]; then
        shown=yes
        break
    fi
    kill -0 "$tool" 2>/dev/null || fail "the tool ended: $(cat "$scratch/tool.out")"
    sleep 0.1
done
[ $shown = yes ] || fail "no page pictures appeared: $(cat "$scratch/tool.out")"

[ "$(basename "$(readlink "/proc/$tool/exe")")" = page-removal-window ] ||
    fail "the window runs in $(readlink "/proc/$tool/exe"), not in page-removal-window in page-removal's process"
worker=$(pgrep -P "$tool" -f -- '--render-worker' | head -n 1) || true
[ -n "$worker" ] || fail "the window has no render worker"

mapped() { # PID
    awk '$6 ~ /\.so/ { print $6 }' "/proc/$1/maps" | sort -u
}
window=$(mapped "$tool")
render_worker=$(mapped "$worker")
grep -q '/libSDL2-2\.0\.so' <<<"$window" || fail "the window maps no SDL: $window"
! grep -E "$poppler_libraries" <<<"$window" || fail "the window maps Poppler"
grep -q "/$poppler_libraries" <<<"$render_worker" || fail "the worker maps no Poppler: $render_worker"
! grep -E "$window_libraries" <<<"$render_worker" || fail "the worker maps the window's libraries above"
echo "window: $(wc -l <<<"$window") libraries, SDL and no Poppler;" \
    "render worker: $(wc -l <<<"$render_worker") libraries, Poppler and none of the window's"
