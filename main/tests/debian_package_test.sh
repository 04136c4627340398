#!/usr/bin/env bash
# Makes the Debian package from a build folder, as `cpack -G DEB` there does,
# into a temporary folder, and reads it back with dpkg-deb: its name and
# version, the dependencies found from the shared libraries the binary links
# (QPDF, SDL2, ...) plus zenity and the fonts, and the files a desktop needs.
#
#   debian_package_test.sh BUILD_DIR VERSION
set -euo pipefail

build=$1
version=$2
out=$(mktemp -d "${TMPDIR:-/tmp}/page-removal-deb.XXXXXX")
trap 'rm -rf "$out"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$build" && cpack -G DEB -B "$out" >/dev/null) || fail "cpack -G DEB failed"
deb=$out/page-removal_${version}_amd64.deb
[ -f "$deb" ] || fail "no $deb; made: $(ls "$out")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = page-removal ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for library in libqpdf libsdl2-2.0 libstdc++6 zenity fonts-liberation; do
    tr ',' '\n' <<<"$depends" | sed 's/^ *//' | grep -q "^$library" || fail "Depends does not name $library: $depends"
done
info=$(dpkg-deb --info "$deb")
grep -q '^ Package: page-removal$' <<<"$info" || fail "dpkg-deb --info shows no package name: $info"

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for file in ./usr/bin/page-removal ./usr/share/applications/page-removal.desktop \
    ./usr/share/icons/hicolor/scalable/apps/page-removal.svg ./usr/share/man/man1/page-removal.1; do
    grep -qx -- "$file" <<<"$contents" || fail "the package holds no $file"
done
! grep -q -e '/include/' -e '/cmake/' -e '\.a$' <<<"$contents" || fail "the package holds the toolkit's files"
echo "page-removal_${version}_amd64.deb: Depends: $depends"
