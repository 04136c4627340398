#!/usr/bin/env bash
# The Windows installer under Wine: a silent install puts the three programs
# under Program Files with a Start-menu entry, an uninstaller listed among the
# installed programs and "Open with" for PDF files (both start the window's
# program); the installed program removes pages; a silent uninstall takes
# away every file and registry key the install made.
#   installer_windows_test.sh INSTALLER VERSION SCRATCH
set -euo pipefail
installer=$1
version=$2
scratch=$3
source "$(dirname "$0")/support/wine_desktop.sh"

rm -rf "$scratch"
mkdir -p "$scratch"
[ -f "$installer" ] || fail "no installer at $installer (cmake --build ... --target windows-packages)"
drive_c=$WINEPREFIX/drive_c
folder=$drive_c/Program\ Files/Page\ Removal
shortcut=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Page\ Removal.lnk
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\page-removal'
[ ! -e "$folder" ] || fail "the program is installed already"

# What the machine holds: every file but the temporary ones, and the
# registry of the machine and of the user, but for Wine's own keeping
# (HKCU\Software\Wine: window metrics and the like, which change as programs
# run).
snapshot() {
    (cd "$drive_c" && find . -path './users/*/Temp' -prune -o -path './windows/temp' -prune -o -print | LC_ALL=C sort)
    local hive
    for hive in 'HKLM\Software' 'HKCU\Software'; do
        "$wine" reg export "$hive" "$(windows_path "$scratch/hive.reg")" /y >/dev/null
        iconv -f UTF-16LE -t UTF-8 "$scratch/hive.reg" | tr -d '\r' |
            awk '/^\[/ { wine = index($0, "[HKEY_CURRENT_USER\\Software\\Wine") == 1 } !wine'
    done
}
snapshot >"$scratch/before.txt"

"$wine" "$(windows_path "$installer")" /S || fail "the silent install ended with status $?"
for file in page-removal.exe page-removal-window.exe page-removal-render-worker.exe uninstall.exe COPYING.txt \
    licenses/animationwindow.txt licenses/qpdf.txt licenses/poppler.txt; do
    [ -f "$folder/$file" ] || fail "not installed: $file"
done
[ -f "$shortcut" ] || fail "no Start-menu entry"
"$wine" reg query "$uninstall_key" /v DisplayName | grep -q 'Page Removal' || fail "not among the installed programs"
"$wine" reg query "$uninstall_key" /v DisplayVersion | grep -q "$version" || fail "the installed version is not $version"
"$wine" reg query "$uninstall_key" /v UninstallString | grep -qi 'uninstall\.exe' || fail "no uninstaller is listed"
"$wine" reg query 'HKLM\Software\Classes\Applications\page-removal-window.exe\SupportedTypes' /v .pdf >/dev/null ||
    fail "not offered for PDF files"
"$wine" reg query 'HKLM\Software\Classes\.pdf\OpenWithProgids' /v PageRemoval.pdf >/dev/null ||
    fail "not among the programs that open PDF files"
open_command=$("$wine" reg query 'HKLM\Software\Classes\PageRemoval.pdf\shell\open\command' /ve | tr -d '\r')
[[ $open_command == *'"C:\Program Files\Page Removal\page-removal-window.exe" "%1"'* ]] ||
    fail "\"Open with\" runs: $open_command"

# The installed program, as "Open with" runs it for a file, and from the
# command line.
numbered_pdf "$scratch/in.pdf" 6
"$wine" 'C:\Program Files\Page Removal\page-removal.exe' --remove 1-2 "$(windows_path "$scratch/in.pdf")" \
    "$(windows_path "$scratch/out.pdf")" || fail "the installed program failed"
[ "$(page_numbers "$scratch/out.pdf")" = "3 4 5 6" ] || fail "the installed program wrote pages $(page_numbers "$scratch/out.pdf")"

# The silent uninstall runs a copy of the uninstaller, which goes on after
# the first has returned: wait for it to finish.
"$wine" 'C:\Program Files\Page Removal\uninstall.exe' /S || fail "the silent uninstall ended with status $?"
for _ in $(seq 300); do
    [ -e "$folder" ] || break
    sleep 0.1
done
[ ! -e "$folder" ] || fail "the program's folder is left: $(ls -R "$folder")"
sleep 1
snapshot >"$scratch/after.txt"
diff -u "$scratch/before.txt" "$scratch/after.txt" >"$scratch/left.diff" ||
    fail "the uninstall left things behind: $(cat "$scratch/left.diff")"
echo "PASSED"
