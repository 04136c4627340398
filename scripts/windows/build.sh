#!/usr/bin/env bash
# Builds page-removal for Windows on Debian 12, from a fresh machine: the
# cross compilers, Wine and NSIS from Debian, the libraries Debian does not
# ship for MinGW-w64 from Debian's source packages (build-dependencies.sh,
# built once and kept), then the program and its packages.
#
#   scripts/windows/build.sh [BUILD_FOLDER [CMAKE_OPTION...]]
#
# As root the first time (packages are installed, the libraries go to
# /var/cache/page-removal). BUILD_FOLDER is build-windows in the checkout
# unless given; the options go to CMake (test.sh asks for the tests with
# -DPAGE_REMOVAL_BUILD_TESTS=ON). It makes, and lists at the end:
#   BUILD_FOLDER/main/page-removal.exe, page-removal-window.exe and
#     page-removal-render-worker.exe
#   BUILD_FOLDER/main/windows-packages/page-removal-<version>-windows.zip
#   BUILD_FOLDER/main/windows-packages/page-removal-<version>-setup.exe
set -euo pipefail

script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo_root=$(cd "$script_dir/../.." && pwd)
build=${1:-$repo_root/build-windows}
shift $(($# > 0 ? 1 : 0))

prefix=$("$script_dir/build-dependencies.sh" | tail -n 1)
[ -d "$prefix" ] || { echo "build.sh: no Windows dependency prefix at '$prefix'" >&2; exit 1; }

cmake -S "$repo_root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$repo_root/cmake/toolchains/mingw-w64-x86_64.cmake" \
    -DPAGE_REMOVAL_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release \
    "$@"
cmake --build "$build" -j"$(nproc)" --target all windows-packages

echo "Built for Windows:"
ls -l "$build"/main/page-removal{,-window,-render-worker}.exe "$build"/main/windows-packages/*.zip "$build"/main/windows-packages/*-setup.exe
