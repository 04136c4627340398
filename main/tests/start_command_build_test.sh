#!/usr/bin/env bash
# The README's start command on a machine set up with scripts/setup.sh alone:
# configures a fresh build of this source tree with GoogleTest and Google
# Benchmark made unfindable, builds the tool the start command's way, runs it
# as the start command does (the window opens, on a private Xvfb), and
# installs it into a staging folder. Nothing of the test suites may be needed.
#
#   start_command_build_test.sh SOURCE_DIR WORK_DIR [COMPILER_LAUNCHER]
set -euo pipefail

source_dir=$1
work=$2
launcher=${3:-}
build=$work/build
rm -rf "$work"
mkdir -p "$work"

options=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
if [ -n "$launcher" ]; then
    options+=("-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher")
    # ccache: let this build folder reuse the objects of the others.
    export CCACHE_NOHASHDIR=1
fi
cmake -S "$source_dir" -B "$build" "${options[@]}"

# The tests are left out, not half configured.
if ! ctest --test-dir "$build" -N | grep -q '^Total Tests: 0$'; then
    echo "FAIL: the build without GoogleTest configures tests" >&2
    ctest --test-dir "$build" -N >&2
    exit 1
fi

cmake --build "$build" -j"$(nproc)" --target page-removal

version=$("$build/main/page-removal" --version)
case "$version" in
    "page-removal "[0-9]*.[0-9]*.[0-9]*) ;;
    *) echo "FAIL: --version printed '$version'" >&2; exit 1 ;;
esac

# The window's program and its render worker come with the target, beside
# the program, where it finds them.
for helper in page-removal-window page-removal-render-worker; do
    [ -x "$build/main/$helper" ] || { echo "FAIL: the target page-removal did not build $helper" >&2; exit 1; }
done

# The start command's last step opens the window: on a display of its own,
# where Xvfb and xdotool are installed (the test packages).
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    exec 3>"$work/display"
    # -noreset: an X server that resets when its last client goes (a poll
    # of xdotool's) turns away a program that connects meanwhile, and SDL
    # then opens its window off screen without a word.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    exec 3>&-
    for _ in $(seq 300); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    DISPLAY=:$(head -n 1 "$work/display") SDL_AUDIODRIVER=dummy "$build/main/page-removal" >"$work/tool.log" 2>&1 &
    tool=$!
    opened=no
    for _ in $(seq 600); do
        if DISPLAY=:$(head -n 1 "$work/display") xdotool search --name '^page removal$' >/dev/null 2>&1; then
            opened=yes
            break
        fi
        kill -0 "$tool" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$tool" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    [ $opened = yes ] || { echo "FAIL: ./build/main/page-removal opened no window: $(cat "$work/tool.log")" >&2; exit 1; }
fi

DESTDIR=$work/stage cmake --install "$build" --prefix /usr/local
for file in bin/page-removal lib/page-removal/page-removal-window lib/page-removal/page-removal-render-worker; do
    [ -x "$work/stage/usr/local/$file" ] || { echo "FAIL: the install holds no $file" >&2; exit 1; }
done
echo "built and installed without the test packages: $version"
