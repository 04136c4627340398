# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 compilers, into
# programs that need no DLL beyond those of Windows itself.
#
#   cmake -S . -B build-windows \
#       -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
#       -DPAGE_REMOVAL_WINDOWS_PREFIX=$(scripts/windows/build-dependencies.sh | tail -1)
#
# PAGE_REMOVAL_WINDOWS_PREFIX (a cache variable, or else an environment
# variable of the same name) is the folder into which
# scripts/windows/build-dependencies.sh installed the libraries that Debian
# does not ship for MinGW. Libraries, headers, CMake packages and pkg-config
# files are looked up there and in MinGW's own tree, never on the build host.
#
# ctest runs the cross-built test programs under Wine.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_page_removal_mingw x86_64-w64-mingw32)
set(_page_removal_mingw_root /usr/${_page_removal_mingw})

# The -posix compilers use the POSIX thread model (winpthreads), which
# std::thread, std::jthread and std::mutex need; the -win32 ones lack them.
set(CMAKE_C_COMPILER ${_page_removal_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_page_removal_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_page_removal_mingw}-windres)
# CMake does not derive these from a compiler name ending in -posix; the gcc-
# wrappers also read objects compiled for link-time optimisation.
set(CMAKE_AR /usr/bin/${_page_removal_mingw}-gcc-ar-posix CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB /usr/bin/${_page_removal_mingw}-gcc-ranlib-posix CACHE FILEPATH "Archive indexer")
set(CMAKE_NM /usr/bin/${_page_removal_mingw}-gcc-nm-posix CACHE FILEPATH "Symbol lister")
set(CMAKE_STRIP /usr/bin/${_page_removal_mingw}-strip CACHE FILEPATH "Stripper")
set(CMAKE_OBJDUMP /usr/bin/${_page_removal_mingw}-objdump CACHE FILEPATH "Object dumper")

set(PAGE_REMOVAL_WINDOWS_PREFIX "$ENV{PAGE_REMOVAL_WINDOWS_PREFIX}" CACHE PATH
    "Prefix of the Windows libraries built by scripts/windows/build-dependencies.sh")
# try_compile() projects read this file again; they see the prefix only when
# it is handed to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PAGE_REMOVAL_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH ${_page_removal_mingw_root})
if(PAGE_REMOVAL_WINDOWS_PREFIX)
    list(PREPEND CMAKE_FIND_ROOT_PATH "${PAGE_REMOVAL_WINDOWS_PREFIX}")
endif()
# Programs (code generators, pkg-config, ...) run on the build host; everything
# that ends up in a Windows program comes from the roots above only.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The host's pkg-config, reading only the Windows .pc files: without this it
# finds the host's zlib.pc, nss.pc, ... and hands out Linux libraries.
set(ENV{PKG_CONFIG_LIBDIR} "${_page_removal_mingw_root}/lib/pkgconfig")
if(PAGE_REMOVAL_WINDOWS_PREFIX)
    set(ENV{PKG_CONFIG_LIBDIR} "${PAGE_REMOVAL_WINDOWS_PREFIX}/lib/pkgconfig:$ENV{PKG_CONFIG_LIBDIR}")
endif()
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# One self-contained .exe: the C and C++ runtimes, winpthreads and every
# library are linked statically.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
# ... and so find_library() prefers static archives to import libraries
# (MinGW's zlib comes as both libz.a and libz.dll.a, and the latter would make
# the program need zlib1.dll). Read after CMake's platform files, which set
# the suffixes themselves.
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/mingw-w64-static-libraries.cmake)

# ctest (and try_run) run the Windows programs under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
