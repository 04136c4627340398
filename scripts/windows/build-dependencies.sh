#!/usr/bin/env bash
# Builds the libraries that the Windows build of page-removal links and that
# Debian 12 does not ship for MinGW-w64, from Debian 12's own source packages
# (apt-get source) at the versions the Linux build uses, as static Release
# libraries for x86_64-w64-mingw32. It also installs, from Debian packages,
# the cross compilers, Wine, NSIS and the tools the Windows tests need.
#
#   prefix=$(scripts/windows/build-dependencies.sh | tail -1)
#   cmake -S . -B build-windows \
#       -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
#       -DPAGE_REMOVAL_WINDOWS_PREFIX="$prefix"
#
# The libraries go into a prefix outside the checkout, named after the
# source versions and a hash of this recipe (this script, the toolchain
# files, the patches and the helper sources it builds):
#   ${PAGE_REMOVAL_WINDOWS_DEPS_CACHE:-/var/cache/page-removal/windows-deps}/<key>
# A later run with the same recipe finds the prefix and only prints its path;
# a change of version or recipe builds a new one. The prefix is built under
# another name and renamed when complete, so a run that was interrupted never
# leaves a prefix that looks finished; the next run goes on where it stopped.
#
# Standard output carries exactly one line, the prefix's path. Progress goes
# to standard error; each step's output goes to a log file in the work folder
# (<cache>/work/<key>/logs), whose last lines are shown when the step fails.
#
# Non-interactive and idempotent. Needs root (or sudo) only for installing
# packages and adding Debian's source archive to APT; the default cache folder
# is writable by root only (point PAGE_REMOVAL_WINDOWS_DEPS_CACHE elsewhere
# to build as another user once the packages are in).
#
# Environment:
#   PAGE_REMOVAL_WINDOWS_DEPS_CACHE  folder for prefixes, sources and work
#   PAGE_REMOVAL_WINDOWS_DEPS_JOBS   parallel compile jobs of each source
#                                    package's build (default: nproc)
#
# Source packages that need nothing of each other build side by side, two
# at a time: one's configure runs its checks one after another on one core
# and leaves the other to the second's compiles.
set -euo pipefail

script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo_root=$(cd "$script_dir/../.." && pwd)
toolchain_dir=$repo_root/cmake/toolchains
toolchain_file=$toolchain_dir/mingw-w64-x86_64.cmake
cache_root=${PAGE_REMOVAL_WINDOWS_DEPS_CACHE:-/var/cache/page-removal/windows-deps}
jobs=${PAGE_REMOVAL_WINDOWS_DEPS_JOBS:-$(nproc)}
mingw=x86_64-w64-mingw32

# ---------------------------------------------------------------------------
# Debian packages
# ---------------------------------------------------------------------------

# Cross compilers and what the Windows build, its tests and its installer run.
windows_packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
    libz-mingw-w64-dev nsis zip
)
# Wine is installed with the packages it recommends (Mesa's OpenGL drivers,
# the X extension libraries, Wine's own fonts, ...), as a desktop has them.
wine_packages=(wine64)
# What building the source packages takes.
build_packages=(cmake ninja-build make gcc libc6-dev pkg-config dpkg-dev patch xz-utils)
# What the Windows tests use to drive and read back windows under Wine (and
# the X library that wine-on-xvfb.sh builds window-states.c with).
test_packages=(xvfb xdotool x11-utils imagemagick libx11-dev)

# The source packages at the versions of Debian 12's binary packages that the
# Linux build links (zlib comes as libz-mingw-w64-dev). libstb is there for
# Dear ImGui, which Debian builds against it. iconv, which MinGW lacks and
# Debian has no source package of for it, is our own (recipes/iconv) and has
# no version here. The order is the order in which the builds start, each
# once those it needs are in (source_needs): the longest chains first, so
# that the last build to end starts early.
sources=(libsdl2 freetype libjpeg-turbo iconv poppler qpdf libstb imgui libsdl2-image libsdl2-mixer mimalloc)
declare -A source_version=(
    [libjpeg-turbo]=1:2.1.5-2
    [libsdl2]=2.26.5+dfsg-1
    [libsdl2-image]=2.6.3+dfsg-1
    [libsdl2-mixer]=2.6.2+dfsg-2
    [libstb]=0.0~git20220908.8b5f1f3+ds-1
    [imgui]=1.86+ds-1
    [mimalloc]=2.0.9+ds-2
    [qpdf]=11.3.0-1+deb12u1
    [freetype]=2.12.1+dfsg-5+deb12u4
    [iconv]=
    [poppler]=22.12.0-2+deb12u3
)
# What each build takes of the others (beyond MinGW's own libraries and
# zlib): it starts once they are installed into the prefix. A configure sees
# the prefix as it is at that moment, so none may look there for one of
# these that it does not need (none does: their configure logs are the same
# as when they were built one after another).
declare -A source_needs=(
    [poppler]="freetype libjpeg-turbo iconv"
    [qpdf]="libjpeg-turbo"
    [imgui]="libsdl2 libstb"
    [libsdl2-image]="libsdl2"
    [libsdl2-mixer]="libsdl2"
)
# How many source packages build at once.
side_by_side=2

note() { printf '%s\n' "build-dependencies: $*" >&2; }
die() { note "$*"; exit 1; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

apt_get() {
    # Standard output is kept for the prefix's path.
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o DPkg::Lock::Timeout=600 "$@" >&2
}

missing_packages() {
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
            printf '%s\n' "$package"
        fi
    done
}

install_packages() {
    local missing_plain missing_wine
    mapfile -t missing_plain < <(missing_packages "${windows_packages[@]}" "${build_packages[@]}" "${test_packages[@]}")
    mapfile -t missing_wine < <(missing_packages "${wine_packages[@]}")
    if [ ${#missing_plain[@]} -eq 0 ] && [ ${#missing_wine[@]} -eq 0 ]; then
        return 0
    fi
    note "installing ${missing_plain[*]} ${missing_wine[*]}"
    apt_get update
    if [ ${#missing_plain[@]} -gt 0 ]; then
        apt_get install --no-install-recommends "${missing_plain[@]}"
    fi
    if [ ${#missing_wine[@]} -gt 0 ]; then
        apt_get install "${missing_wine[@]}"
    fi
}

# True when APT knows some deb-src entry, in either format of its sources.
has_source_entries() {
    grep -Eqs '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' \
        /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources
}

# Adds deb-src stanzas for the same archives, suites and components as the
# binary stanzas of /etc/apt/sources.list.d/debian.sources (Debian 12's
# default), signed by Debian's archive keyring.
add_source_entries() {
    local binary_sources=/etc/apt/sources.list.d/debian.sources
    local source_sources=/etc/apt/sources.list.d/debian-src.sources
    [ -f "$binary_sources" ] || die "no deb-src entry in APT's sources and no $binary_sources to copy one from"
    note "adding $source_sources"
    awk '
        /^[[:space:]]*$/ { if (stanza) print ""; stanza = 0; next }
        /^[[:space:]]*#/ { next }
        /^Types:/ { print "Types: deb-src"; stanza = 1; next }
        /^Signed-By:/ { next }
        { print; if (/^Components:/) print "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" }
    ' "$binary_sources" | as_root tee "$source_sources.new" >/dev/null
    grep -q '^Types: deb-src' "$source_sources.new" || die "found no stanza to copy in $binary_sources"
    as_root mv "$source_sources.new" "$source_sources"
}

knows_pinned_source() {
    apt-cache showsrc libsdl2 2>/dev/null | grep -qxF "Version: ${source_version[libsdl2]}"
}

ensure_source_index() {
    knows_pinned_source && return 0
    has_source_entries || add_source_entries
    apt_get update
    knows_pinned_source ||
        die "APT has no source package libsdl2 ${source_version[libsdl2]}: is Debian 12's deb-src archive in APT's sources?"
}

# ---------------------------------------------------------------------------
# The key of a prefix: source versions and a hash of the recipe
# ---------------------------------------------------------------------------

recipe_files() {
    printf '%s\n' "$script_dir/build-dependencies.sh"
    find "$toolchain_dir" "$script_dir/patches" "$script_dir/recipes" -type f 2>/dev/null | LC_ALL=C sort
}

prefix_key() {
    local source file
    {
        for source in "${sources[@]}"; do
            printf '%s=%s\n' "$source" "${source_version[$source]}"
        done
        while read -r file; do
            printf '%s %s\n' "${file#"$repo_root"/}" "$(sha256sum <"$file" | cut -d' ' -f1)"
        done < <(recipe_files)
    } | sha256sum | cut -c1-16
}

# ---------------------------------------------------------------------------
# Steps: each one's output goes to its own log
# ---------------------------------------------------------------------------

# run_step NAME COMMAND...: runs COMMAND with its output in logs/NAME.log;
# on failure shows the log's tail and stops the script.
run_step() {
    local name=$1
    shift
    local log=$logs/$name.log
    local started=$SECONDS status
    note "$name ..."
    set +e
    (set -e; "$@") >"$log" 2>&1
    status=$?
    set -e
    if [ $status -ne 0 ]; then
        note "$name FAILED (exit status $status); the end of $log:"
        tail -n 60 "$log" >&2
        exit 1
    fi
    printf '%-32s %5d s\n' "$name" $((SECONDS - started)) >>"$work/timings.txt"
    note "$name done in $((SECONDS - started)) s"
}

# Downloads and unpacks (with Debian's patches) a source package once per
# version, into <cache>/sources, shared by every recipe.
fetch_source() {
    local source=$1 version=${source_version[$1]}
    local dir=$cache_root/sources/${source}_${version#*:}
    # One download at a time (builds of other packages go on meanwhile).
    mkdir -p "$cache_root/sources"
    exec 8>"$cache_root/sources/.fetching"
    flock 8
    if [ ! -f "$dir/.complete" ]; then
        rm -rf "$dir"
        mkdir -p "$dir"
        (cd "$dir" && apt-get source -q "$source=$version")
        touch "$dir/.complete"
    fi
    exec 8>&-
}

# The unpacked tree of a fetched source package.
source_tree() {
    local source=$1 version=${source_version[$1]}
    local dir=$cache_root/sources/${source}_${version#*:}
    find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# Copies a source tree into the work folder and applies our patches to it.
prepare_source() {
    local source=$1 tree patch
    tree=$(source_tree "$source")
    rm -rf "$work/src/$source"
    mkdir -p "$work/src"
    cp -a "$tree" "$work/src/$source"
    if [ -d "$script_dir/patches/$source" ]; then
        for patch in "$script_dir/patches/$source"/*.patch; do
            echo "applying $patch"
            patch -d "$work/src/$source" -p1 --batch --forward <"$patch"
        done
    fi
}

# cmake_configure SOURCE [SOURCE_TREE] -- [OPTION...]: configures a fresh
# build tree of SOURCE (its tree in the work folder, unless given) for the
# staging prefix.
cmake_configure() {
    local source=$1
    shift
    local src=$work/src/$source
    if [ "$1" != "--" ]; then
        src=$1
        shift
    fi
    shift
    rm -rf "$work/build/$source"
    cmake -G Ninja -S "$src" -B "$work/build/$source" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" \
        -DPAGE_REMOVAL_WINDOWS_PREFIX="$stage" \
        -DCMAKE_INSTALL_PREFIX="$stage" \
        -DCMAKE_BUILD_TYPE=Release \
        "$@"
}

cmake_build() {
    local source=$1
    shift
    cmake --build "$work/build/$source" -j "$jobs" "$@"
}

cmake_install() {
    local source=$1
    shift
    cmake --install "$work/build/$source" "$@"
}

# build_source SOURCE: fetches, prepares, configures, builds and installs one
# source package by its recipe_SOURCE function, unless an earlier run of the
# same recipe already installed it into this staging prefix.
build_source() {
    local source=$1
    local stamp=$work/stamps/$source
    [ -f "$stamp" ] && { note "$source already built"; return 0; }
    if [ -n "${source_version[$source]}" ]; then
        run_step "$source-fetch" fetch_source "$source"
        run_step "$source-prepare" prepare_source "$source"
    fi
    "recipe_${source//-/_}"
    # Every .pc file in the prefix, those of a build alongside too: one at a
    # time.
    (flock 7 && relocate_pkgconfig_files) 7>"$work/.pkgconfig"
    rm -rf "$work/build/$source" "$work/src/$source"
    touch "$stamp"
}

# build_sources: builds every source package (build_source), each once the
# ones it needs are built, at most side_by_side at a time, starting them in
# the order of sources. When one fails, those under way are let finish (a
# later run goes on from there), and the script stops.
build_sources() {
    local -A state=() source_of=()
    local source need ready pid status running=0 failed=
    while :; do
        if [ -z "$failed" ]; then
            for source in "${sources[@]}"; do
                [ "$running" -lt "$side_by_side" ] || break
                [ -z "${state[$source]:-}" ] || continue
                ready=true
                for need in ${source_needs[$source]:-}; do
                    [ "${state[$need]:-}" = built ] || ready=false
                done
                $ready || continue
                build_source "$source" &
                source_of[$!]=$source
                state[$source]=building
                running=$((running + 1))
            done
        fi
        [ "$running" -gt 0 ] || break
        status=0
        wait -n -p pid || status=$?
        running=$((running - 1))
        if [ "$status" -eq 0 ]; then
            state[${source_of[$pid]}]=built
        else
            failed+=" ${source_of[$pid]}"
        fi
    done
    [ -z "$failed" ] || die "not built:$failed"
    for source in "${sources[@]}"; do
        [ "${state[$source]:-}" = built ] || die "$source was not built: what it needs never was"
    done
}

# ---------------------------------------------------------------------------
# Recipes
# ---------------------------------------------------------------------------

recipe_libjpeg_turbo() {
    run_step libjpeg-turbo-configure cmake_configure libjpeg-turbo -- \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF -DWITH_JAVA=OFF
    run_step libjpeg-turbo-build cmake_build libjpeg-turbo
    run_step libjpeg-turbo-install cmake_install libjpeg-turbo
}

recipe_libsdl2() {
    # SDL compiles through ccache when it finds one: on a fresh machine that
    # only adds the cache's own work to every compile, and with a warm cache
    # a build's time tells nothing.
    run_step libsdl2-configure cmake_configure libsdl2 -- \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_CCACHE=OFF
    run_step libsdl2-build cmake_build libsdl2
    run_step libsdl2-install cmake_install libsdl2
}

recipe_libsdl2_image() {
    # Decodes PNG and JPEG with its built-in stb_image, so it needs no libpng.
    run_step libsdl2-image-configure cmake_configure libsdl2-image -- \
        -DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
    run_step libsdl2-image-build cmake_build libsdl2-image
    run_step libsdl2-image-install cmake_install libsdl2-image
}

recipe_libsdl2_mixer() {
    # WAV, FLAC (dr_flac), MP3 (dr_mp3), Ogg Vorbis (stb_vorbis) and MIDI
    # (Timidity) with the decoders in its own source; no outside library.
    run_step libsdl2-mixer-configure cmake_configure libsdl2-mixer -- \
        -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_MIDI_FLUIDSYNTH=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_MP3_MPG123=OFF \
        -DSDL2MIXER_VORBIS=STB
    run_step libsdl2-mixer-build cmake_build libsdl2-mixer
    run_step libsdl2-mixer-install cmake_install libsdl2-mixer
}

recipe_libstb() {
    # Debian's own Makefile, asked for the one object Dear ImGui needs
    # (stb_rect_pack and stb_truetype; Debian's libstb.a holds every stb
    # library); all the headers are installed, into include/stb.
    local make_arguments=(-C "$work/src/libstb" CC=$mingw-gcc-posix AR=$mingw-gcc-ar-posix
        "CFLAGS=-O2 -Wall -pedantic -fwrapv" OBJS=stb_rect_pack_truetype.o
        PREFIX="$stage" LIBDIR=lib MULTIARCH=$mingw)
    run_step libstb-build make "${make_arguments[@]}" libstb.a stb.pc
    run_step libstb-install make "${make_arguments[@]}" install-static install-header
}

recipe_imgui() {
    # Dear ImGui has no build system; recipes/imgui builds it as Debian's
    # libimgui-dev lays it out.
    run_step imgui-configure cmake_configure imgui "$script_dir/recipes/imgui" -- \
        -DIMGUI_SOURCE_DIR="$work/src/imgui"
    run_step imgui-build cmake_build imgui
    run_step imgui-install cmake_install imgui
}

recipe_mimalloc() {
    # Windows lets no static library take the place of malloc; the static
    # library serves operator new and delete (mimalloc-new-delete.h).
    run_step mimalloc-configure cmake_configure mimalloc -- \
        -DMI_BUILD_SHARED=OFF -DMI_BUILD_STATIC=ON -DMI_BUILD_OBJECT=OFF -DMI_BUILD_TESTS=OFF \
        -DMI_OVERRIDE=OFF -DMI_INSTALL_TOPLEVEL=ON
    run_step mimalloc-build cmake_build mimalloc
    run_step mimalloc-install cmake_install mimalloc
}

recipe_qpdf() {
    run_step qpdf-configure cmake_configure qpdf -- \
        -DBUILD_SHARED_LIBS=OFF -DBUILD_STATIC_LIBS=ON -DUSE_IMPLICIT_CRYPTO=OFF \
        -DREQUIRE_CRYPTO_NATIVE=ON -DBUILD_DOC=OFF -DINSTALL_EXAMPLES=OFF
    run_step qpdf-build cmake_build qpdf --target libqpdf
    # The library and headers are component "dev"; the CMake package files
    # are in the unnamed one.
    run_step qpdf-install-dev cmake_install qpdf --component dev
    run_step qpdf-install-cmake cmake_install qpdf --component Unspecified
}

recipe_freetype() {
    # Poppler only renders: no bzip2-compressed fonts, PNG glyphs or shaping.
    # zlib is MinGW's: without it FreeType compiles its own copy of zlib's
    # inflate, whose symbols clash with libz.a in a program that also links
    # qpdf or Poppler.
    run_step freetype-configure cmake_configure freetype -- \
        -DBUILD_SHARED_LIBS=OFF -DFT_REQUIRE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
        -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
    run_step freetype-build cmake_build freetype
    run_step freetype-install cmake_install freetype
}

recipe_iconv() {
    local recipe=$script_dir/recipes/iconv
    run_step iconv-test run_native_iconv_test "$recipe"
    run_step iconv-configure cmake_configure iconv "$recipe" --
    run_step iconv-build cmake_build iconv
    run_step iconv-install cmake_install iconv
}

# The converter is plain C: its tests run natively here, without Wine.
run_native_iconv_test() {
    local recipe=$1
    mkdir -p "$work/build"
    cc -std=c99 -Wall -Wextra -Werror -I"$recipe" "$recipe/iconv.c" "$recipe/tests/test_iconv.c" \
        -o "$work/build/test_iconv"
    "$work/build/test_iconv"
}

recipe_poppler() {
    run_step poppler-configure cmake_configure poppler -- \
        -DBUILD_SHARED_LIBS=OFF -DENABLE_CPP=ON -DENABLE_GLIB=OFF -DENABLE_GOBJECT_INTROSPECTION=OFF \
        -DENABLE_QT5=OFF -DENABLE_QT6=OFF -DENABLE_UTILS=OFF -DBUILD_GTK_TESTS=OFF -DBUILD_QT5_TESTS=OFF \
        -DBUILD_QT6_TESTS=OFF -DBUILD_CPP_TESTS=OFF -DBUILD_MANUAL_TESTS=OFF -DENABLE_LIBOPENJPEG=none \
        -DENABLE_CMS=none -DENABLE_LIBCURL=OFF -DENABLE_BOOST=OFF -DENABLE_ZLIB=ON \
        -DENABLE_DCTDECODER=libjpeg -DFONT_CONFIGURATION=win32 -DWITH_NSS3=OFF -DWITH_PNG=OFF \
        -DWITH_TIFF=OFF -DWITH_Cairo=OFF -DRUN_GPERF_IF_PRESENT=OFF
    run_step poppler-build cmake_build poppler
    run_step poppler-install cmake_install poppler
}

# ---------------------------------------------------------------------------
# Finishing the prefix
# ---------------------------------------------------------------------------

finish_prefix() {
    # Programs and documentation the libraries' builds install besides.
    rm -f "$stage"/bin/*.exe
    rm -rf "$stage/share/man" "$stage/share/doc/libjpeg-turbo"
    # Each source package's copyright file, as Debian installs it with the
    # package's binaries: a program linked with these libraries ships them.
    local source
    for source in "${sources[@]}"; do
        [ -n "${source_version[$source]}" ] || continue
        install -D -m 644 "$(source_tree "$source")/debian/copyright" "$stage/share/doc/$source/copyright"
    done
    # Whatever text still names the staging folder names the final one, and
    # the .pc files name it too (pkg-config users then see plain paths, as
    # qpdf's CMake package does).
    { grep -rlIF "$stage" "$stage" || true; } | while read -r file; do
        sed -i "s|$stage|$prefix|g" "$file"
    done
    sed -i "s|^prefix=\${pcfiledir}/../..\$|prefix=$prefix|" "$stage"/lib/pkgconfig/*.pc
    {
        echo "Windows (x86_64-w64-mingw32) libraries for page-removal, built by scripts/windows/build-dependencies.sh"
        echo "from Debian 12 source packages:"
        for source in "${sources[@]}"; do
            printf '  %s %s\n' "$source" "${source_version[$source]:-(our own, scripts/windows/recipes/$source)}"
        done
    } >"$stage/MANIFEST"
}

# The prefix holds static libraries only, so what a .pc file lists as private
# is always needed: pkg-config users (pkg_check_modules) then link without
# --static. While the prefix is being built, paths are relative to the .pc
# file (finish_prefix names the final folder).
relocate_pkgconfig_files() {
    local pc
    for pc in "$stage"/lib/pkgconfig/*.pc; do
        [ -e "$pc" ] || continue
        grep -q '^prefix=\${pcfiledir}' "$pc" && continue
        sed -i -e "s|^prefix=.*|prefix=\${pcfiledir}/../..|" -e "s|$stage|\${prefix}|g" "$pc"
        merge_private_fields "$pc"
    done
}

# Folds Libs.private into Libs and Requires.private into Requires (the first
# pass over the file collects the private fields, the second writes it).
merge_private_fields() {
    local pc=$1
    awk '
        FNR == NR {
            sub(/[,[:space:]]+$/, "")
            if (sub(/^Libs\.private:[[:space:]]*/, "")) libs = libs " " $0
            else if (sub(/^Requires\.private:[[:space:]]*/, "")) requires = requires (requires == "" ? "" : ",") " " $0
            else if (/^Libs:/) has_libs = 1
            else if (/^Requires:/) has_requires = 1
            next
        }
        /^(Libs|Requires)\.private:/ { next }
        /^Libs:/ { print $0 libs; next }
        /^Requires:/ {
            if (requires != "" && $0 !~ /^Requires:[[:space:]]*$/) print $0 "," requires
            else print $0 requires
            next
        }
        { print }
        END {
            if (!has_libs && libs != "") print "Libs:" libs
            if (!has_requires && requires != "") print "Requires:" requires
        }
    ' "$pc" "$pc" >"$pc.merged"
    mv "$pc.merged" "$pc"
}

# ---------------------------------------------------------------------------

main() {
    install_packages
    key=$(prefix_key)
    prefix=$cache_root/$key
    if [ -d "$prefix" ]; then
        printf '%s\n' "$prefix"
        return 0
    fi

    mkdir -p "$cache_root"
    exec 9>"$cache_root/.lock"
    if ! flock -n 9; then
        note "waiting for another run to finish with $cache_root"
        flock 9
    fi
    if [ -d "$prefix" ]; then
        printf '%s\n' "$prefix"
        return 0
    fi

    ensure_source_index
    stage=$cache_root/$key.partial
    work=$cache_root/work/$key
    logs=$work/logs
    mkdir -p "$stage" "$logs" "$work/stamps"
    note "building into $stage (logs in $logs)"
    # Configure checks that run a test program do so under Wine, in a Wine
    # prefix of this build's own.
    export WINEPREFIX=$work/wine WINEDEBUG=-all
    unset DISPLAY

    # Nothing a build does relative to the current folder may land in the
    # checkout (CMake turns a relative path given for a PATH cache entry into
    # one below the current folder).
    cd "$work"
    local started=$SECONDS
    build_sources
    run_step finish finish_prefix
    printf '%-32s %5d s\n' "total (this run)" $((SECONDS - started)) >>"$work/timings.txt"
    mv -T "$stage" "$prefix"
    rm -rf "$work/src" "$work/build" "$work/wine"
    note "done: $prefix ($(du -sh "$prefix" | cut -f1))"
    printf '%s\n' "$prefix"
}

main "$@"
