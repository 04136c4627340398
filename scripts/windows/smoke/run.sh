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

# Wine has no sound device here; SDL's dummy driver stands in.
source "$repo_root/scripts/windows/wine-on-xvfb.sh"
start_wine_on_xvfb "$build" 1024x768x24
export SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure --verbose --timeout 300
