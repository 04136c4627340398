#!/usr/bin/env bash
# Installs the toolkit from its build folder into a temporary prefix, builds
# the program in installed_package/ against it with find_package, and runs it
# on a private Xvfb: its window must show, filled with orange, and close on
# Escape with status 0.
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
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
read -r -t 60 display <&3 || fail "Xvfb reports no display"
export DISPLAY=:$display

"$work/build/installed_toolkit_user" >"$work/user.log" 2>&1 &
user=$!

window=
until=$(deadline)
while [ $SECONDS -lt "$until" ]; do
    window=$(xdotool search --onlyvisible --name '^installed toolkit$' 2>/dev/null | head -n1) && [ -n "$window" ] && break
    kill -0 "$user" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$window" ]; then
    running=no
    kill -0 "$user" 2>/dev/null && running=yes
    fail "no window appeared (program still running: $running); the program said: $(cat "$work/user.log");" \
        "the display's windows: $(timeout 10 xwininfo -root -tree 2>&1 | head -n 20)"
fi

# Orange (255, 165, 0) inside the window, below the text.
colour=
until=$(deadline)
while [ $SECONDS -lt "$until" ]; do
    colour=$(import -display "$DISPLAY" -window root -crop 1x1+150+150 -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -n1)
    [ "$colour" = "#FFA500" ] && break
    sleep 0.1
done
[ "$colour" = "#FFA500" ] || fail "the window shows $colour where orange was drawn"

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
