#!/usr/bin/env bash
# Installs the toolkit from its build folder into a temporary prefix and
# compiles each installed public header alone: one translation unit per
# header, `#include "X.h"` and nothing else, with the flags a program that
# links animationwindow::animationwindow gets from the installed package. A
# header fails when it does not compile (warnings included), or when it pulls
# in a file of the toolkit's source tree (a private header of src/), a file
# installed below the public headers' folder, or the GUI library's imgui.h.
# The installed include folder must hold exactly the headers of include/.
#
#   public_headers_test.sh TOOLKIT_BUILD_DIR TOOLKIT_SOURCE_DIR [CXX_COMPILER]
set -euo pipefail

toolkit_build=$1
toolkit_source=$(cd "$2" && pwd -P)
compiler=${3:-c++}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/animationwindow-headers.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix=$work/prefix
cmake --install "$toolkit_build" --prefix "$prefix" --component toolkit >/dev/null
installed=$(realpath -m "$prefix/include/animationwindow")
[ -d "$installed" ] || fail "no include folder installed"

# Exactly the public headers: no private header, no folder of them.
expected=$(cd "$toolkit_source/include" && find . -type f | sort)
actual=$(cd "$installed" && find . -type f | sort)
[ "$expected" = "$actual" ] ||
    fail "the installed headers differ from include/:$(diff <(echo "$expected") <(echo "$actual") || true)"

# How a program that links the installed toolkit compiles.
cmake -S "$here/public_headers" -B "$work/probe" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_COMPILER="$compiler" >/dev/null || fail "find_package(animationwindow) failed"
flags=(-std=c++20)
mapfile -t implicit <"$work/probe/implicit_include_directories.txt"
while read -r directory; do
    [ -n "$directory" ] || continue
    if [ "$directory" = "$installed" ]; then
        flags+=("-I$directory")  # the toolkit's own: its warnings count
    elif ! printf '%s\n' "${implicit[@]}" | grep -qxF -- "$directory"; then
        flags+=(-isystem "$directory")
    fi
done <"$work/probe/include_directories.txt"
while read -r definition; do
    [ -n "$definition" ] && flags+=("-D$definition")
done <"$work/probe/compile_definitions.txt"
while read -r option; do
    [ -n "$option" ] && flags+=("$option")
done <"$work/probe/compile_options.txt"

# Compiles one translation unit with -H, which lists every file it includes,
# one a line behind dots for the depth. Prints what is wrong with it, if
# anything; extra arguments go to the compiler.
problems_of() {
    local unit=$1
    shift
    local log=$unit.log
    if ! "$compiler" "${flags[@]}" "$@" -Wall -Wextra -Werror -fsyntax-only -H "$unit" 2>"$log"; then
        echo "does not compile alone:"
        grep -v '^\.\+ ' "$log" | grep -v '^Multiple include guards' | head -n 20
        return
    fi
    local file real
    while read -r file; do
        real=$(realpath -- "$file")
        case $real in
        "$toolkit_source"/*) echo "includes ${real#"$toolkit_source"/}, a file of the toolkit's sources" ;;
        "$installed"/*/*) echo "includes ${real#"$installed"/}, which is not a public header" ;;
        */imgui.h) echo "includes imgui.h ($real)" ;;
        esac
    done < <(sed -n 's/^\.\+ //p' "$log")
}

mkdir -p "$work/units"
count=0
failures=0
for header in "$installed"/*.h; do
    name=$(basename "$header")
    unit=$work/units/${name%.h}.cpp
    echo "#include \"$name\"" >"$unit"
    problems=$(problems_of "$unit")
    if [ -n "$problems" ]; then
        echo "FAIL: $name: $problems" >&2
        failures=$((failures + 1))
    fi
    count=$((count + 1))
done
[ "$count" -gt 0 ] || fail "no public header installed"

# The check itself must see what it looks for: a unit that includes imgui.h,
# and one that includes a private header from the source tree.
echo '#include <imgui.h>' >"$work/units/with_imgui.cpp"
problems=$(problems_of "$work/units/with_imgui.cpp")
grep -q 'includes imgui.h' <<<"$problems" || fail "the check misses an included imgui.h"
echo '#include "text/FontCache.h"' >"$work/units/with_private_header.cpp"
problems=$(problems_of "$work/units/with_private_header.cpp" -I"$toolkit_source/src")
grep -q 'includes src/text/FontCache.h' <<<"$problems" || fail "the check misses an included private header"

[ "$failures" -eq 0 ] || fail "$failures of $count public headers do not stand alone"
echo "each of the $count installed public headers compiles alone and includes no private header and no imgui.h"
