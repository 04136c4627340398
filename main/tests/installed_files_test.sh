#!/usr/bin/env bash
# Installs the tool from a build folder into a temporary DESTDIR and checks
# what a desktop and man look for: the menu entry passes desktop-file-validate
# and names a program and an icon that are installed where they are looked
# for, the icon renders, and man finds and formats the manual page cleanly;
# the AppStream metadata names the menu entry and appstreamcli finds no error
# in it; bash-completion finds the completion under the prefix's data folder.
# The window's program and its render worker are in lib/page-removal, where
# the installed page-removal finds them from its own place.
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
# Read whole first: grep -q stops at the first line, and the program, still
# writing a usage longer than a pipe's first write, would then fail on the
# closed pipe.
usage=$("$root/bin/page-removal" --help) || fail "the installed program's --help fails"
grep -q '^Usage: page-removal' <<<"$usage" || fail "the installed program gives no usage"

# The helpers, in the folder for the package's programs that people do not
# run, found from bin/page-removal's own place (the stage is not the
# prefix): asked for the window where no display is, page-removal starts the
# window's program, which says that it has no display to open on.
helpers=$root/lib/page-removal
for helper in page-removal-window page-removal-render-worker; do
    [ -x "$helpers/$helper" ] || fail "no $helper in lib/page-removal"
done
# (The sanitizer run of CI checks the window's program without leak
# detection, as it does the tool everywhere: PAGE_REMOVAL_TOOL_ASAN_OPTIONS.)
status=0
said=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen \
    ${PAGE_REMOVAL_TOOL_ASAN_OPTIONS:+ASAN_OPTIONS=$PAGE_REMOVAL_TOOL_ASAN_OPTIONS} \
    "$root/bin/page-removal" 2>&1 >/dev/null) || status=$?
[ $status -eq 1 ] && grep -q 'no display is available' <<<"$said" ||
    fail "the installed page-removal did not start the installed window (status $status): $said"
# The worker greets on its standard output and ends with its input.
greeting=$("$helpers/page-removal-render-worker" --render-worker </dev/null | od -An -tx1 | tr -d ' \n')
[ -n "$greeting" ] || fail "the installed render worker does not start"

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

# What software centres read: the metadata names the menu entry as its
# launchable and its own id, and appstreamcli finds no error in it (its one
# warning: the id is the menu entry's, not a reversed domain name, which the
# tool has none of).
metainfo=$root/share/metainfo/$(basename "$desktop" .desktop).metainfo.xml
[ -f "$metainfo" ] || fail "no AppStream metadata at $metainfo"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
    fail "the metadata does not launch $(basename "$desktop")"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "the metadata gives no GPL"
command -v appstreamcli >/dev/null || fail "appstreamcli is not installed (scripts/setup.sh --test installs it)"
status=0
remarks=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || status=$?
# 3: remarks were made (the warning below).
[ "$status" -eq 0 ] || [ "$status" -eq 3 ] || fail "appstreamcli validate failed (status $status): $remarks"
grep -q '^E:' <<<"$remarks" && fail "appstreamcli validate finds errors (status $status): $remarks"
# Only the warning and notes on the id: nothing else.
unexpected=$(grep -E '^[WIP]:' <<<"$remarks" | grep -v -e 'cid-desktopapp-is-not-rdns' -e 'cid-contains-hyphen' || true)
[ -z "$unexpected" ] || fail "appstreamcli validate has remarks: $remarks"
# The same for the whole installed tree: the metadata and the menu entry
# together.
status=0
remarks=$(appstreamcli validate-tree --no-net "$root" 2>&1) || status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 3 ] || fail "appstreamcli validate-tree failed (status $status): $remarks"
grep -q '^E:' <<<"$remarks" && fail "appstreamcli validate-tree finds errors (status $status): $remarks"

# bash-completion loads a command's completion from
# <data dir>/bash-completion/completions/<command> for every data dir of
# XDG_DATA_DIRS (/usr/local/share and /usr/share by default).
[ -f "$root/share/bash-completion/completions/page-removal" ] || fail "no bash completion for page-removal"
bash -n "$root/share/bash-completion/completions/page-removal" || fail "the bash completion is no bash"

# Only the tool: the toolkit's headers and CMake package are not part of it.
leftovers=$(cd "$root" && find . -type f | sort | grep -v -x -e ./bin/page-removal \
    -e ./lib/page-removal/page-removal-window -e ./lib/page-removal/page-removal-render-worker \
    -e ./share/applications/page-removal.desktop -e ./share/icons/hicolor/scalable/apps/page-removal.svg \
    -e ./share/man/man1/page-removal.1 -e ./share/metainfo/page-removal.metainfo.xml \
    -e ./share/bash-completion/completions/page-removal || true)
[ -z "$leftovers" ] || fail "the tool's install holds more: $leftovers"
echo "installed files are in place"
