#!/usr/bin/env bash
# The Windows tests, as CI runs them after the Linux suites (.ci/run): builds
# the program, its tests and its packages for Windows (build.sh) and runs
# every test under Wine on a private Xvfb with ctest: the engine's and the
# toolkit's test programs, and the scripts that drive the real program, its
# dialogs and its installer from outside (main/tests/WindowsTests.cmake).
#
#   scripts/windows/test.sh [BUILD_FOLDER]      (default: build-windows)
#
# As root the first time, as build.sh (Wine wants its prefix as an absolute
# path: BUILD_FOLDER is made absolute). Each run starts from a fresh Wine
# prefix (BUILD_FOLDER/wine-tests), shared by all its tests; the dependency
# prefix of build-dependencies.sh is reused from run to run.
set -euo pipefail

script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo_root=$(cd "$script_dir/../.." && pwd)
build=$(realpath -m "${1:-$repo_root/build-windows}")
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

# What the tests need besides what build-dependencies.sh installs:
# GoogleTest's source (built for Windows by the build), the Linux qpdf that
# makes and checks their PDFs, and the fonts that stand in for Windows'.
test_packages=(googletest qpdf fonts-liberation)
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

export WINEPREFIX=$build/wine-tests WINEDEBUG=-all
# Wine would mirror Start-menu entries into this machine's own menus.
export WINEDLLOVERRIDES=winemenubuilder.exe=d
# Wine here has no sound device. The windows draw with OpenGL on Mesa's
# software rasterizer, as the Linux suites' windows on Xvfb do, so that the
# pixels the tests read back are the same.
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=opengl
xvfb_pid=
cleanup() {
    timeout 30 "$wineserver" -k 2>/dev/null || true
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the file on fd 3.
display_file=$build/xvfb-display
: >"$display_file"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>"$build/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
[ -s "$display_file" ] || { echo "test.sh: Xvfb did not start (see $build/xvfb.log)" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$display_file")

rm -rf "$WINEPREFIX"
timeout 300 "$wine" wineboot --init >/dev/null 2>&1
timeout 120 "$wineserver" -w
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
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600 || status=$?
echo "test.sh: Windows build ${built} s, tests under Wine ${SECONDS} s"
exit $status
