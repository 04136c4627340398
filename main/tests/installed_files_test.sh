#!/usr/bin/env bash
# Installs the tool from a build folder into a temporary DESTDIR and checks
# what a desktop and man look for: the menu entry passes desktop-file-validate
# and names a program and an icon that are installed where they are looked
# for, the icon renders, and man finds and formats the manual page cleanly.
#
#   installed_files_test.sh BUILD_DIR
set -euo pipefail

build=$1
stage=$(mktemp -d "${TMPDIR:-/tmp}/page-removal-install.XXXXXX")
trap 'rm -rf "$stage"' EXIT
prefix=/usr/local
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" --component tool >/dev/null
root=$stage$prefix

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

desktop=$root/share/applications/page-removal.desktop
[ -f "$desktop" ] || fail "no desktop file at $desktop"
validation=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $validation"
[ -z "$validation" ] || fail "desktop-file-validate has remarks: $validation"

entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Name)" = "Page Removal" ] || fail "Name is '$(entry Name)'"
[ "$(entry Exec)" = "page-removal %f" ] || fail "Exec is '$(entry Exec)'"
[ "$(entry MimeType)" = "application/pdf;" ] || fail "MimeType is '$(entry MimeType)'"
[ -x "$root/bin/$(entry Exec | cut -d' ' -f1)" ] || fail "the program of Exec is not in bin"
"$root/bin/page-removal" --help | grep -q '^Usage: page-removal' || fail "the installed program gives no usage"

icon=$root/share/icons/hicolor/scalable/apps/$(entry Icon).svg
[ -f "$icon" ] || fail "no icon $(entry Icon) in the hicolor theme: $icon"
rsvg-convert -w 48 -h 48 "$icon" -o "$stage/icon.png" || fail "the icon does not render"
# A drawn icon, not an empty canvas: more than one colour in the picture.
colours=$(convert "$stage/icon.png" -format '%k' info:)
[ "$colours" -gt 8 ] || fail "the rendered icon has $colours colours"

MANPATH=$root/share/man man -w page-removal | grep -qx "$root/share/man/man1/page-removal.1" ||
    fail "man does not find page-removal under $root/share/man"
warnings=$(MANPATH=$root/share/man MANWIDTH=80 man --warnings page-removal 2>&1 >"$stage/man.txt") ||
    fail "man cannot format the page: $warnings"
[ -z "$warnings" ] || fail "man warns: $warnings"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS"; do
    grep -q "^$section" "$stage/man.txt" || fail "the manual page has no $section"
done
grep -q -- '--version' "$stage/man.txt" || fail "the manual page does not name --version"

# Only the tool: the toolkit's headers and CMake package are not part of it.
leftovers=$(cd "$root" && find . -type f | sort | grep -v -x -e ./bin/page-removal \
    -e ./share/applications/page-removal.desktop -e ./share/icons/hicolor/scalable/apps/page-removal.svg \
    -e ./share/man/man1/page-removal.1 || true)
[ -z "$leftovers" ] || fail "the tool's install holds more: $leftovers"
echo "installed files are in place"
