#!/usr/bin/env bash
# Builds the smoke check (smoke.cpp) against the Windows dependency prefix
# with the MinGW-w64 toolchain file and runs it, and the iconv tests, under
# Wine on a private Xvfb through ctest.
#
#   scripts/windows/smoke/run.sh [BUILD_FOLDER]    (default: build-windows-smoke)
#
# The prefix is $PAGE_REMOVAL_WINDOWS_PREFIX when set, otherwise the one
# scripts/windows/build-dependencies.sh reports (building it if needed).
# Wine runs in a prefix of its own inside the build folder.
set -euo pipefail

smoke_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo_root=$(cd "$smoke_dir/../../.." && pwd)
build=${1:-$repo_root/build-windows-smoke}
prefix=${PAGE_REMOVAL_WINDOWS_PREFIX:-$("$repo_root/scripts/windows/build-dependencies.sh" | tail -n 1)}
[ -d "$prefix" ] || { echo "no Windows dependency prefix at '$prefix'" >&2; exit 1; }

# --fresh: results cached for another prefix must not survive.
cmake --fresh -S "$smoke_dir" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$repo_root/cmake/toolchains/mingw-w64-x86_64.cmake" \
    -DPAGE_REMOVAL_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j 2

echo "smoke.exe: $(stat -c %s "$build/smoke.exe") bytes; imports:" \
    $(x86_64-w64-mingw32-objdump -p "$build/smoke.exe" | sed -n 's/^[[:space:]]*DLL Name: //p')

xvfb_pid=
export WINEPREFIX=$build/wine WINEDEBUG=-all
cleanup() {
    timeout 30 /usr/lib/wine/wineserver -k 2>/dev/null || true
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the file on fd 3.
display_file=$build/xvfb-display
: >"$display_file"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>"$build/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
[ -s "$display_file" ] || { echo "Xvfb did not start (see $build/xvfb.log)" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$display_file")

# A fresh Wine prefix takes a while to set up: do it before the tests' clock
# starts. Wine has no sound device here; SDL's dummy driver stands in.
timeout 300 /usr/lib/wine/wine64 wineboot --init
timeout 120 /usr/lib/wine/wineserver -w
export SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure --verbose --timeout 300
