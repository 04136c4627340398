#!/usr/bin/env bash
# The README's start command on a machine set up with scripts/setup.sh alone:
# configures a fresh build of this source tree with GoogleTest and Google
# Benchmark made unfindable, builds the tool the start command's way, and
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

DESTDIR=$work/stage cmake --install "$build" --prefix /usr/local
[ -x "$work/stage/usr/local/bin/page-removal" ] || { echo "FAIL: the install holds no bin/page-removal" >&2; exit 1; }
echo "built and installed without the test packages: $version"
