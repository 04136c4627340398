# GoogleTest for the Windows build. Debian ships no GoogleTest built for
# MinGW-w64, but its googletest package holds GoogleTest's source
# (/usr/src/googletest, which libgtest-dev depends on): it is built here with
# the cross compiler, as part of the build that asks for it.
#
# Found in place of CMake's own FindGTest when cross-building for Windows
# (the top-level CMakeLists.txt puts this folder first in CMAKE_MODULE_PATH), it
# offers the targets CMake's module offers, as GoogleTest's own build names
# them: GTest::gtest, GTest::gtest_main, GTest::gmock and GTest::gmock_main.
set(_page_removal_googletest_source /usr/src/googletest)
if(NOT TARGET GTest::gtest AND EXISTS ${_page_removal_googletest_source}/CMakeLists.txt)
    set(INSTALL_GTEST OFF CACHE BOOL "Install GoogleTest" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "Build GoogleMock" FORCE)
    add_subdirectory(${_page_removal_googletest_source} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

include(FindPackageHandleStandardArgs)
if(TARGET GTest::gtest)
    set(_page_removal_googletest_built ${_page_removal_googletest_source})
endif()
find_package_handle_standard_args(GTest
    REQUIRED_VARS _page_removal_googletest_built
    REASON_FAILURE_MESSAGE "install Debian's googletest package (scripts/setup.sh --test), whose source is built for Windows here")
