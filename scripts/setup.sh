#!/usr/bin/env bash
# Installs the Debian packages this project needs, and nothing from anywhere else.
#
#   scripts/setup.sh          what building and running the tool needs
#   scripts/setup.sh --test   ... plus what the test suite needs (Xvfb, xdotool, ...)
#   scripts/setup.sh --bench  ... plus the peer tools the benchmarks compare against
#   scripts/setup.sh --fuzz   ... plus clang and libFuzzer for the fuzz target
#
# Non-interactive and idempotent: when every package is already installed it
# returns at once without touching the package lists.
set -euo pipefail

build_packages=(
    build-essential cmake pkg-config
    libqpdf-dev libmimalloc-dev
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
    libimgui-dev libfontconfig-dev libx11-dev
    libpoppler-cpp-dev
    fonts-liberation
    zenity
)
test_packages=(
    libgtest-dev
    xvfb xfonts-base xdotool x11-utils x11-xserver-utils imagemagick
    qpdf poppler-utils bash-doc openssl
    desktop-file-utils librsvg2-bin man-db lintian appstream bash-completion
    fonts-dejavu-core fonts-wqy-microhei
    ccache
)
bench_packages=(
    libbenchmark-dev
    qpdf mupdf-tools pdftk-java time hyperfine
    libsfml-dev
)
fuzz_packages=(
    clang-14 libfuzzer-14-dev libclang-rt-14-dev
)

packages=("${build_packages[@]}")
for arg in "$@"; do
    case "$arg" in
        --test) packages+=("${test_packages[@]}") ;;
        --bench) packages+=("${test_packages[@]}" "${bench_packages[@]}") ;;
        --fuzz) packages+=("${fuzz_packages[@]}") ;;
        *) echo "usage: $0 [--test] [--bench] [--fuzz]" >&2; exit 2 ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    sudo=sudo
else
    sudo=
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -q -y --no-install-recommends "${missing[@]}"
