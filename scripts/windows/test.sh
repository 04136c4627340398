#!/usr/bin/env bash
# The Windows tests, as CI runs them after the Linux suites (.ci/run): builds
# the program, its tests and its packages for Windows (build.sh) and runs
# every test under Wine on a private Xvfb with ctest: the engine's and the
# toolkit's test programs, and the scripts that drive the real program, its
# dialogs and its installer from outside (main/tests/WindowsTests.cmake).
#
#   scripts/windows/test.sh [BUILD_FOLDER [CTEST_OPTION...]]
#
# BUILD_FOLDER is build-windows unless given; options after it go to ctest
# (`-R display_scale` runs the tests of that name alone).
#
# As root the first time, as build.sh. Each run starts from two fresh
# desktops, each a private Xvfb with a Wine prefix of its own
# (wine-on-xvfb.sh): BUILD_FOLDER/driven-from-outside/wine for the scripts
# that drive the whole program, BUILD_FOLDER/wine for every other test; the
# two run side by side. The dependency prefix of build-dependencies.sh is
# reused from run to run.
set -euo pipefail

script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo_root=$(cd "$script_dir/../.." && pwd)
build=${1:-$repo_root/build-windows}
shift $(($# > 0 ? 1 : 0))
ctest_options=("$@")

# What the tests need besides what build-dependencies.sh installs:
# GoogleTest's source (built for Windows by the build), the Linux qpdf that
# makes and checks their PDFs, the fonts that stand in for Windows', and
# two with Chinese and Arabic letters for the test of the system's fonts.
test_packages=(googletest qpdf fonts-liberation fonts-dejavu-core fonts-wqy-microhei)
missing=()
for package in "${test_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -y update >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -y install --no-install-recommends "${missing[@]}" >&2
fi

SECONDS=0
"$script_dir/build.sh" "$build" -DPAGE_REMOVAL_BUILD_TESTS=ON
built=$SECONDS

# Wine would mirror Start-menu entries into this machine's own menus.
export WINEDLLOVERRIDES=winemenubuilder.exe=d
# Wine here has no sound device. The windows draw with OpenGL on Mesa's
# software rasterizer, as the Linux suites' windows on Xvfb do, so that the
# pixels the tests read back are the same.
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=opengl
source "$script_dir/wine-on-xvfb.sh"

# Windows keeps Arial, Courier New and Times New Roman in C:\Windows\Fonts,
# which a fresh Wine prefix leaves empty: Debian's Liberation fonts, made to
# the same measures, stand in for them under the Windows file names, for
# the toolkit's text and Poppler's pages alike.
install_fonts() {
    local fonts=$WINEPREFIX/drive_c/windows/Fonts liberation=/usr/share/fonts/truetype/liberation face
    mkdir -p "$fonts"
    for face in "Sans arial" "Mono cour" "Serif times"; do
        set -- $face
        cp "$liberation/Liberation$1-Regular.ttf" "$fonts/$2.ttf"
        cp "$liberation/Liberation$1-Bold.ttf" "$fonts/${2}bd.ttf"
        cp "$liberation/Liberation$1-Italic.ttf" "$fonts/${2}i.ttf"
        cp "$liberation/Liberation$1-BoldItalic.ttf" "$fonts/${2}bi.ttf"
    done
}

# The tests run on two desktops side by side, each a private Xvfb with a
# Wine prefix and a Wine server of its own (wine-on-xvfb.sh): on one the
# scripts that drive the whole program from outside (label
# driven_from_outside, WindowsTests.cmake), on the other every other test.
# On each, the tests that open windows still run one at a time (RUN_SERIAL);
# what one desktop's tests do to their display and their Windows (its
# display scale, the programs installed) the other's never see. The scripts'
# ctest runs in BUILD_FOLDER/driven-from-outside, where it keeps its log
# (Testing/Temporary); the end joins that log to BUILD_FOLDER's, which then
# holds every test's, as after one ctest run (scripts/test-failures.sh reads
# it). ctest writes the list of failed tests only when a test failed: an
# earlier run's lists go first.
outside=$build/driven-from-outside
temporary=Testing/Temporary
rm -rf "$outside/Testing"
rm -f "$build/$temporary/LastTestsFailed.log"
mkdir -p "$outside"
printf 'subdirs("%s")\n' "$(realpath "$build")" >"$outside/CTestTestfile.cmake"

# run_on_desktop FOLDER CTEST_OPTION...: ctest with the options, on a
# desktop set up in FOLDER (its Wine prefix is FOLDER/wine), which is taken
# down afterwards.
run_on_desktop() {
    local folder=$1
    shift
    start_wine_on_xvfb "$folder" 1280x1024x24
    install_fonts
    ctest --output-on-failure -j"$(nproc)" --timeout 600 "$@" "${ctest_options[@]}"
}

SECONDS=0
# Each desktop's output is shown whole once its tests are done.
(run_on_desktop "$outside" --test-dir "$outside" -L driven_from_outside) >"$outside/ctest.txt" 2>&1 &
outside_tests=$!
(run_on_desktop "$build" --test-dir "$build" -LE driven_from_outside) >"$build/ctest.txt" 2>&1 &
other_tests=$!
status=0
wait $outside_tests || status=$?
echo "=== The scripts that drive the whole program from outside (driven-from-outside):"
cat "$outside/ctest.txt"
wait $other_tests || status=$?
echo "=== Every other test:"
cat "$build/ctest.txt"
mkdir -p "$build/$temporary"
for log in LastTest.log LastTestsFailed.log; do
    if [ -f "$outside/$temporary/$log" ]; then
        cat "$outside/$temporary/$log" >>"$build/$temporary/$log"
    fi
done
echo "test.sh: Windows build ${built} s, tests under Wine ${SECONDS} s"
# The two desktops' counts together.
cat "$outside/ctest.txt" "$build/ctest.txt" |
    awk '/tests passed, [0-9]+ tests? failed out of [0-9]+$/ { failed += $4; total += $NF }
         END { printf "Windows tests: %d passed, %d failed\n", total - failed, failed }'
exit $status
