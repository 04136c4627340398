# The tool's test programs, for the CMakeLists of every layer's tests/ folder.
find_package(GTest REQUIRED)

# page_removal_add_test(<name> [GUI] SOURCES <files...> [LIBRARIES <targets...>])
# A test program page_removal_<name>, registered with CTest under that name.
# GUI test programs start their own private Xvfb (the toolkit's GoogleTest
# main); the others use GoogleTest's own main. Each also runs on its own,
# outside CTest.
function(page_removal_add_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBRARIES" ${ARGN})
    set(target page_removal_${name})
    add_executable(${target} ${ARG_SOURCES})
    # A test's own code is glue around what it tests: optimized only as far
    # as debugging stays easy (-Og), it compiles in about two thirds of the
    # time. What it tests, the libraries it links, is built as it ships.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Og)
    target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} GTest::gtest)
    # On Windows every test binary starts as the program does, through SDL's
    # entry point (the toolkit's support/test_main_windows.cpp).
    if(ARG_GUI OR WIN32)
        target_link_libraries(${target} PRIVATE animationwindow::test_support)
    else()
        target_link_libraries(${target} PRIVATE GTest::gtest_main)
    endif()
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES TIMEOUT 600)
    # On Windows (under Wine) every GUI test opens its windows on the one
    # desktop: one at a time.
    if(ARG_GUI AND WIN32)
        set_tests_properties(${target} PROPERTIES RUN_SERIAL TRUE)
    endif()
endfunction()

# page_removal_test_runs_here(<name> <result> [POSIX_ONLY <names...>])
# Whether the test program <name> (a source's name without .cpp) is built
# for this platform: one ending in _windows on Windows only; one ending in
# _posix or _linux, or named under POSIX_ONLY (it uses what only POSIX
# systems have: fork, limits, mounts, /dev), everywhere else. On Windows the
# GUI tests are those ending in _windows alone: the others drive the program
# from inside the test through the X server (xdotool, tests/support/Tool*.h), which a
# Windows program cannot do; scripts/windows/test.sh drives the Windows
# program from outside instead.
function(page_removal_test_runs_here name result)
    cmake_parse_arguments(ARG "" "" "POSIX_ONLY" ${ARGN})
    set(runs TRUE)
    if(WIN32)
        if(NOT name MATCHES "_windows$" AND (name MATCHES "_(posix|linux)$" OR name MATCHES "^gui_test_"
                                             OR name IN_LIST ARG_POSIX_ONLY))
            set(runs FALSE)
        endif()
    elseif(name MATCHES "_windows$")
        set(runs FALSE)
    endif()
    set(${result} ${runs} PARENT_SCOPE)
endfunction()

# One test program for each test_*.cpp (plain) and gui_test_*.cpp (GUI) of
# the calling folder that runs on this platform (page_removal_test_runs_here),
# linked with LIBRARIES.
function(page_removal_add_tests_of_folder)
    cmake_parse_arguments(ARG "" "" "LIBRARIES;GUI_LIBRARIES;POSIX_ONLY" ${ARGN})
    # GUI_LIBRARIES drive the program through the X server, which a Windows
    # GUI test does not.
    if(WIN32)
        set(ARG_GUI_LIBRARIES "")
    endif()
    file(GLOB plain_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
    foreach(source IN LISTS plain_tests)
        get_filename_component(name ${source} NAME_WE)
        page_removal_test_runs_here(${name} runs_here POSIX_ONLY ${ARG_POSIX_ONLY})
        if(runs_here)
            page_removal_add_test(${name} SOURCES ${source} LIBRARIES ${ARG_LIBRARIES})
        endif()
    endforeach()
    file(GLOB gui_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gui_test_*.cpp)
    foreach(source IN LISTS gui_tests)
        get_filename_component(name ${source} NAME_WE)
        page_removal_test_runs_here(${name} runs_here POSIX_ONLY ${ARG_POSIX_ONLY})
        if(runs_here)
            page_removal_add_test(${name} GUI SOURCES ${source} LIBRARIES ${ARG_LIBRARIES} ${ARG_GUI_LIBRARIES})
        endif()
    endforeach()
endfunction()

# page_removal_tests_take_long(<name>...)
# Marks tests of the calling folder (names without page_removal_) that take
# tens of seconds: ctest starts them ahead of the short ones, also where it
# has no timings of an earlier run to go by (as on a fresh CI machine), so
# that no long test is left to run alone at the end while the other
# processors idle. Names that do not run on this platform are passed over.
function(page_removal_tests_take_long)
    foreach(name IN LISTS ARGN)
        if(TEST page_removal_${name})
            set_tests_properties(page_removal_${name} PROPERTIES COST 30)
        endif()
    endforeach()
endfunction()
