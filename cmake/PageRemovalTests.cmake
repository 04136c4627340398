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
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} GTest::gtest)
    if(ARG_GUI)
        target_link_libraries(${target} PRIVATE animationwindow::test_support)
    else()
        target_link_libraries(${target} PRIVATE GTest::gtest_main)
    endif()
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES TIMEOUT 600)
endfunction()

# One test program for each test_*.cpp (plain) and gui_test_*.cpp (GUI) of
# the calling folder, linked with LIBRARIES.
function(page_removal_add_tests_of_folder)
    cmake_parse_arguments(ARG "" "" "LIBRARIES;GUI_LIBRARIES" ${ARGN})
    file(GLOB plain_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
    foreach(source IN LISTS plain_tests)
        get_filename_component(name ${source} NAME_WE)
        page_removal_add_test(${name} SOURCES ${source} LIBRARIES ${ARG_LIBRARIES})
    endforeach()
    file(GLOB gui_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gui_test_*.cpp)
    foreach(source IN LISTS gui_tests)
        get_filename_component(name ${source} NAME_WE)
        page_removal_add_test(${name} GUI SOURCES ${source} LIBRARIES ${ARG_LIBRARIES} ${ARG_GUI_LIBRARIES})
    endforeach()
endfunction()
