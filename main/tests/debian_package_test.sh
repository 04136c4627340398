#!/usr/bin/env bash
# Makes the Debian package from a build folder, as `cpack -G DEB` there does,
# into a temporary folder, and reads it back with dpkg-deb: its name and
# version, the dependencies found from the shared libraries its programs link
# (QPDF, SDL2, Poppler, ...) plus zenity and the fonts, the files a desktop
# needs (the window's program and its render worker in /usr/lib/page-removal,
# stripped; the AppStream metadata, the bash completion), and the copyright
# file naming the tool's and the toolkit's licences. lintian, Debian's own
# package checker, must find no error in it.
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
for library in libqpdf libsdl2-2.0 libpoppler-cpp libstdc++6 zenity fonts-liberation; do
    tr ',' '\n' <<<"$depends" | sed 's/^ *//' | grep -q "^$library" || fail "Depends does not name $library: $depends"
done
info=$(dpkg-deb --info "$deb")
grep -q '^ Package: page-removal$' <<<"$info" || fail "dpkg-deb --info shows no package name: $info"

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for file in ./usr/bin/page-removal ./usr/lib/page-removal/page-removal-window \
    ./usr/lib/page-removal/page-removal-render-worker ./usr/share/applications/page-removal.desktop \
    ./usr/share/icons/hicolor/scalable/apps/page-removal.svg ./usr/share/man/man1/page-removal.1.gz \
    ./usr/share/doc/page-removal/copyright ./usr/share/doc/page-removal/changelog.gz \
    ./usr/share/metainfo/page-removal.metainfo.xml ./usr/share/bash-completion/completions/page-removal; do
    grep -qx -- "$file" <<<"$contents" || fail "the package holds no $file"
done
! grep -q -e '/include/' -e '/cmake/' -e '\.a$' <<<"$contents" || fail "the package holds the toolkit's files"
dpkg-deb --extract "$deb" "$out/root"
for program in usr/bin/page-removal usr/lib/page-removal/page-removal-window \
    usr/lib/page-removal/page-removal-render-worker; do
    ! readelf -S "$out/root/$program" | grep -e '\.debug_' -e '\.comment' || fail "$program is not stripped"
done

# The copyright file in Debian's machine-readable format: the tool under the
# GPL (the system's copy of the text), the toolkit's folder under zlib (the
# text itself).
copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/page-removal/copyright)
head -n1 <<<"$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not machine-readable: $copyright"
licence_of() {
    awk -v files="$1" 'BEGIN { RS = ""; FS = "\n" }
        { f = ""; l = ""
          for (i = 1; i <= NF; i++) { if ($i ~ /^Files: /) f = substr($i, 8); if ($i ~ /^License: /) l = substr($i, 10) }
          if (f == files) print l }' <<<"$copyright"
}
[ "$(licence_of '*')" = GPL-3.0-or-later ] || fail "the copyright file gives '$(licence_of '*')' for the tool"
[ "$(licence_of 'subprojects/animationwindow/*')" = Zlib ] ||
    fail "the copyright file gives '$(licence_of 'subprojects/animationwindow/*')' for the toolkit"
grep -q '"/usr/share/common-licenses/GPL-3"' <<<"$copyright" || fail "the copyright file does not point to the GPL"
grep -qx ' 3. This notice may not be removed or altered from any source distribution.' <<<"$copyright" ||
    fail "the copyright file does not quote the zlib licence"

command -v lintian >/dev/null || fail "lintian is not installed (scripts/setup.sh --test installs it)"
status=0
report=$(lintian "$deb" 2>&1) || status=$?
if [ "$status" -ne 0 ] || grep -q '^E: ' <<<"$report"; then
    fail "lintian finds errors (status $status):"$'\n'"$report"
fi
echo "page-removal_${version}_amd64.deb: Depends: $depends"
