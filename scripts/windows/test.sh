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
# As root the first time, as build.sh. Each run starts from a fresh Wine
# prefix (BUILD_FOLDER/wine, wine-on-xvfb.sh), shared by all its tests; the
# dependency prefix of build-dependencies.sh is reused from run to run.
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
start_wine_on_xvfb "$build" 1280x1024x24
# Windows keeps Arial, Courier New and Times New Roman in C:\Windows\Fonts,
# which a fresh Wine prefix leaves empty: Debian's Liberation fonts, made to
# the same measures, stand in for them under the Windows file names, for
# the toolkit's text and Poppler's pages alike.
fonts=$WINEPREFIX/drive_c/windows/Fonts
liberation=/usr/share/fonts/truetype/liberation
mkdir -p "$fonts"
for face in "Sans arial" "Mono cour" "Serif times"; do
    set -- $face
    cp "$liberation/Liberation$1-Regular.ttf" "$fonts/$2.ttf"
    cp "$liberation/Liberation$1-Bold.ttf" "$fonts/${2}bd.ttf"
    cp "$liberation/Liberation$1-Italic.ttf" "$fonts/${2}i.ttf"
    cp "$liberation/Liberation$1-BoldItalic.ttf" "$fonts/${2}bi.ttf"
done

SECONDS=0
status=0
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600 "${ctest_options[@]}" || status=$?
echo "test.sh: Windows build ${built} s, tests under Wine ${SECONDS} s"
exit $status
