# Tests of the Windows program as a whole, run by scripts/windows/test.sh
# under Wine on a private Xvfb (it sets DISPLAY and WINEPREFIX): bash scripts
# that start the real program and drive its windows and Windows' own dialogs
# through the X server, as a user would, and read back with the Linux qpdf
# what it wrote. They share one display, so each runs alone; test.sh runs
# them (label driven_from_outside) on a desktop of their own, beside the one
# that every other Windows test runs on.

# Asks Windows what the X server cannot show: the texts of a dialog's
# controls, whether a field is masked (support/window_probe_windows.cpp).
add_executable(window_probe_windows support/window_probe_windows.cpp)
target_compile_options(window_probe_windows PRIVATE -Wall -Wextra)

add_test(NAME page_removal_tool_windows
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tool_windows_test.sh $<TARGET_FILE:page-removal>
        $<TARGET_FILE:window_probe_windows> ${CMAKE_CURRENT_BINARY_DIR}/tool-windows)
add_test(NAME page_removal_command_line_windows
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/command_line_windows_test.sh $<TARGET_FILE:page-removal>
        $<TARGET_FILE:window_probe_windows> ${CMAKE_CURRENT_BINARY_DIR}/command-line-windows)
# The window at 96 and at 192 dpi (Wine's LogPixels), and file names in
# scripts none of the program's faces has, drawn from the system's fonts.
add_test(NAME page_removal_display_scale_windows
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/display_scale_windows_test.sh $<TARGET_FILE:page-removal-window>
        ${CMAKE_CURRENT_BINARY_DIR}/display-scale-windows)
# The window while a removal of seconds works, and closed meanwhile.
add_test(NAME page_removal_removal_at_work_windows
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/removal_at_work_windows_test.sh $<TARGET_FILE:page-removal-window>
        $<TARGET_FILE:window_probe_windows> ${CMAKE_CURRENT_BINARY_DIR}/removal-at-work-windows)
# The installer of the target windows-packages, which scripts/windows/test.sh
# builds before it runs the tests.
add_test(NAME page_removal_installer_windows
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/installer_windows_test.sh ${PAGE_REMOVAL_WINDOWS_INSTALLER}
        ${PROJECT_VERSION} ${CMAKE_CURRENT_BINARY_DIR}/installer-windows)
set_tests_properties(page_removal_tool_windows page_removal_command_line_windows page_removal_display_scale_windows
    page_removal_removal_at_work_windows page_removal_installer_windows
    PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE LABELS driven_from_outside)
# What each of the three programs holds and imports, read from the files on
# the host.
add_test(NAME page_removal_windows_programs
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows_programs_test.sh $<TARGET_FILE_DIR:page-removal>)
