#!/usr/bin/env bash
# Installs the toolkit from its build folder into a temporary prefix, builds
# the program in installed_package/ against it with find_package, and runs it
# on a private Xvfb with a picture and a sound of its own: its window must
# show its shapes and its picture, its text field 30 pixels high (asked for
# 50), its button must play the sound, and Escape must end it with status 0.
# In the tool's tree the program must be the one the README shows.
#
#   installed_package_test.sh TOOLKIT_BUILD_DIR [COMPILER_LAUNCHER [CXX_FLAGS]]
#
# CXX_FLAGS are the toolkit build's own: a toolkit built with sanitizers
# links only into a program built with them too.
set -euo pipefail

toolkit_build=$1
launcher=${2:-}
flags=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/animationwindow-package.XXXXXX")
xvfb=
user=
cleanup() {
    [ -n "$user" ] && kill "$user" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix=$work/prefix
cmake --install "$toolkit_build" --prefix "$prefix" --component toolkit >/dev/null
[ -n "$(find "$prefix" -path '*/cmake/animationwindow/animationwindowConfig.cmake')" ] ||
    fail "no animationwindowConfig.cmake installed"
[ -f "$prefix/include/animationwindow/AnimationWindow.h" ] || fail "no public headers installed"

readme=$here/../../../../README.md
if [ -f "$readme" ]; then
    # Each block of C++ in the README as a file of its own; one must be the program.
    awk -v out="$work/readme-block" '/^```cpp$/ { n++; inside = 1; next } /^```$/ { inside = 0; next }
        inside { print > (out n ".cpp") }' "$readme"
    shown=no
    for block in "$work"/readme-block*.cpp; do
        [ -f "$block" ] && cmp -s "$block" "$here/installed_package/main.cpp" && shown=yes
    done
    [ "$shown" = yes ] || fail "the README does not show installed_package/main.cpp as it is"
fi

options=("-DCMAKE_PREFIX_PATH=$prefix")
[ -n "$launcher" ] && options+=("-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher")
[ -n "$flags" ] && options+=("-DCMAKE_CXX_FLAGS=$flags")
cmake -S "$here/installed_package" -B "$work/build" "${options[@]}" >/dev/null || fail "find_package(animationwindow) failed"
cmake --build "$work/build" >/dev/null || fail "the program does not build against the installed toolkit"

# Each wait below has a deadline generous enough for a busy machine; none
# waits a fixed time.
deadline() { echo $((SECONDS + 60)); }

# Xvfb picks a free display itself and writes its number to fd 3, a pipe
# opened for reading and writing.
exec 3<> <(:)
# -noreset: an X server that resets when its last client goes (a poll of
# xdotool's) turns away a program that connects meanwhile, and SDL then opens
# its window off screen without a word.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
read -r -t 60 display <&3 || fail "Xvfb reports no display"
export DISPLAY=:$display

# The program's picture, 60 x 40 of one color, and its sound, a tenth of a
# second of silence as 16-bit stereo PCM. Xvfb has no sound card: SDL's
# dummy driver plays it.
mkdir "$work/run"
convert -size 60x40 'xc:#3050C0' "$work/run/picture.png"
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $((($1 >> 16) & 65535)); }
samples=$((4410 * 4))
{
    printf 'RIFF'; le32 $((36 + samples)); printf 'WAVEfmt '; le32 16
    le16 1; le16 2; le32 44100; le32 $((44100 * 4)); le16 4; le16 16
    printf 'data'; le32 $samples; head -c $samples /dev/zero
} >"$work/run/beep.wav"

(cd "$work/run" && SDL_AUDIODRIVER=dummy exec "$work/build/installed_toolkit_user") >"$work/user.log" 2>&1 &
user=$!

window=
until=$(deadline)
while [ $SECONDS -lt "$until" ]; do
    window=$(xdotool search --onlyvisible --name '^hello$' 2>/dev/null | head -n1) && [ -n "$window" ] && break
    kill -0 "$user" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$window" ]; then
    running=no
    kill -0 "$user" 2>/dev/null && running=yes
    fail "no window appeared (program still running: $running); the program said: $(cat "$work/user.log");" \
        "the display's windows: $(timeout 10 xwininfo -root -tree 2>&1 | head -n 20)"
fi

# The screen's color at (x, y), as #RRGGBB; the window's top-left corner is
# at (50, 50).
colour_at() {
    timeout 10 import -display "$DISPLAY" -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        grep -o '#[0-9A-F]\{6\}' | head -n1
}
# Waits until the screen shows the color at (x, y): x y colour what.
expect_colour() {
    local colour= until
    until=$(deadline)
    while [ $SECONDS -lt "$until" ]; do
        colour=$(colour_at "$1" "$2")
        [ "$colour" = "$3" ] && return 0
        sleep 0.1
    done
    fail "the window shows $colour at ($1, $2) where $4 should be $3"
}

expect_colour 150 150 '#FFA500' "the orange rectangle"
expect_colour 540 290 '#3050C0' "the picture"
expect_colour 450 145 '#808080' "the gray lamp"
# The text field, asked for 50 pixels at y = 400, spans rows 404 to 433.
expect_colour 350 482 '#323232' "the text field's last row"
[ "$(colour_at 350 486)" = '#FFFFFF' ] || fail "the text field reaches below row 433: $(colour_at 350 486) at (350, 486)"

# A click on the button plays the sound: the lamp turns lime.
xdotool mousemove 130 469
xdotool click 1
expect_colour 450 145 '#00FF00' "the lamp lit by a played sound (the program says: $(cat "$work/user.log"))"

# Escape, held until the program has seen it and ended.
xdotool mousemove 150 150
xdotool keydown Escape
until=$(deadline)
while [ $SECONDS -lt "$until" ] && kill -0 "$user" 2>/dev/null; do
    sleep 0.1
done
xdotool keyup Escape
status=0
wait "$user" || status=$?
user=
[ "$status" -eq 0 ] || fail "the program exited with $status"
echo "a program built with find_package(animationwindow) opened its window"
