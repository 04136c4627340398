# Read by mingw-w64-x86_64.cmake's builds after CMake's Windows platform
# files (through CMAKE_USER_MAKE_RULES_OVERRIDE): find_library() then takes
# static archives only, never an import library whose DLL the program would
# need at run time.
set(CMAKE_FIND_LIBRARY_SUFFIXES ".a")
