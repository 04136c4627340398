#!/usr/bin/env bash
# What each of the Windows programs carries, read from the files themselves
# (on the Linux host, with MinGW-w64's binutils): the libraries are linked
# in, so the symbols say which are in a program and the import tables which
# of the system's DLLs it loads at start.
# - page-removal.exe, the command line: QPDF, and nothing of SDL or Poppler;
#   none of the DLLs SDL brings (the multimedia, input method, device and
#   OpenGL ones);
# - page-removal-window.exe: SDL (and its SDL_main) and no Poppler;
# - page-removal-render-worker.exe: Poppler, nothing of SDL or QPDF, and
#   none of SDL's DLLs.
#   windows_programs_test.sh PROGRAM_FOLDER
set -euo pipefail
folder=$1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

nm=x86_64-w64-mingw32-nm
objdump=x86_64-w64-mingw32-objdump
sdl_dlls='^(winmm|imm32|setupapi|opengl32|version|dinput8|xinput1_4)\.dll$'

# has PROGRAM KIND: whether the program holds code of the kind.
symbols() { "$nm" --defined-only "$folder/$1.exe" | awk '{ print $3 }'; }
imports() { "$objdump" -p "$folder/$1.exe" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z' | sort -u; }

for program in page-removal page-removal-window page-removal-render-worker; do
    [ -f "$folder/$program.exe" ] || fail "no $program.exe in $folder"
done

cli=$(symbols page-removal)
window=$(symbols page-removal-window)
worker=$(symbols page-removal-render-worker)

# The kinds, by the names their code is known by.
has_sdl() { grep -qx 'SDL_CreateWindow' <<<"$1"; }
has_poppler() { grep -q '^_ZN7poppler' <<<"$1"; }
has_qpdf() { grep -q '^_ZN4QPDF' <<<"$1"; }

has_qpdf "$cli" || fail "page-removal.exe holds no QPDF: the symbols cannot be read"
! has_sdl "$cli" || fail "page-removal.exe holds SDL"
! has_poppler "$cli" || fail "page-removal.exe holds Poppler"
has_sdl "$window" || fail "page-removal-window.exe holds no SDL"
grep -qx 'SDL_main' <<<"$window" || fail "page-removal-window.exe has no SDL_main"
! has_poppler "$window" || fail "page-removal-window.exe holds Poppler"
has_poppler "$worker" || fail "page-removal-render-worker.exe holds no Poppler"
! has_sdl "$worker" || fail "page-removal-render-worker.exe holds SDL"
! has_qpdf "$worker" || fail "page-removal-render-worker.exe holds QPDF"

grep -Eq "$sdl_dlls" <<<"$(imports page-removal-window)" ||
    fail "page-removal-window.exe imports none of SDL's DLLs: $(imports page-removal-window | tr '\n' ' ')"
for program in page-removal page-removal-render-worker; do
    ! grep -E "$sdl_dlls" <<<"$(imports "$program")" || fail "$program.exe imports the DLLs above, which SDL brings"
done
for program in page-removal page-removal-window page-removal-render-worker; do
    echo "$program.exe imports: $(imports "$program" | tr '\n' ' ')"
done
