# What the Windows build ships, made by the target windows-packages:
#   page-removal-<version>-windows.zip   the program and its licences in a
#                                         folder, for use without installing
#   page-removal-<version>-setup.exe     an installer of the same files
#                                         (windows/page-removal.nsi, NSIS)
# The tool is three self-contained programs side by side, each with the
# libraries it uses linked into it: page-removal.exe (the command line, which
# starts the window's program when asked for the window),
# page-removal-window.exe (the window, which the Start menu entry and "Open
# with" start directly) and page-removal-render-worker.exe (the pictures of
# pages, started by the window). The licences of every library in them go
# with them (licenses/).
find_program(PAGE_REMOVAL_MAKENSIS makensis REQUIRED)

set(windows_package_name page-removal-${PROJECT_VERSION})
set(windows_packages ${CMAKE_CURRENT_BINARY_DIR}/windows-packages)
set(windows_stage ${windows_packages}/${windows_package_name})
set(PAGE_REMOVAL_WINDOWS_ZIP ${windows_packages}/${windows_package_name}-windows.zip)
set(PAGE_REMOVAL_WINDOWS_INSTALLER ${windows_packages}/${windows_package_name}-setup.exe)

# The licences, each as "<name in the package>|<file>": the program's, the
# toolkit's, those of the Debian source packages built into the dependency
# prefix (scripts/windows/build-dependencies.sh keeps their copyright files
# in share/doc), and those of MinGW-w64's runtime, GCC's runtime libraries
# and zlib, which Debian's MinGW-w64 packages bring.
set(windows_licences
    "COPYING.txt|${PROJECT_SOURCE_DIR}/COPYING"
    "licenses/animationwindow.txt|${PROJECT_SOURCE_DIR}/subprojects/animationwindow/LICENSE")
file(GLOB dependency_copyrights ${PAGE_REMOVAL_WINDOWS_PREFIX}/share/doc/*/copyright)
foreach(package_doc IN ITEMS mingw-w64-x86-64-dev gcc-mingw-w64-base libz-mingw-w64)
    list(APPEND dependency_copyrights /usr/share/doc/${package_doc}/copyright)
endforeach()
foreach(copyright IN LISTS dependency_copyrights)
    get_filename_component(package_folder ${copyright} DIRECTORY)
    get_filename_component(package ${package_folder} NAME)
    list(APPEND windows_licences "licenses/${package}.txt|${copyright}")
endforeach()

# The installer's lists of files: File lines to install them, Delete lines
# to take exactly them away again.
set(windows_programs page-removal page-removal-window page-removal-render-worker)
set(install_lines "SetOutPath \"$INSTDIR\"\n")
set(uninstall_lines "")
set(stage_commands "")
foreach(program IN LISTS windows_programs)
    string(APPEND install_lines "File \"/oname=${program}.exe\" \"${windows_stage}/${program}.exe\"\n")
    string(APPEND uninstall_lines "Delete \"$INSTDIR\\${program}.exe\"\n")
    list(APPEND stage_commands COMMAND ${CMAKE_STRIP} -o ${windows_stage}/${program}.exe $<TARGET_FILE:${program}>)
endforeach()
set(licence_sources "")
foreach(entry IN LISTS windows_licences)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 name)
    list(GET entry 1 source)
    string(REPLACE "/" "\\" windows_name "${name}")
    string(APPEND install_lines "File \"/oname=${windows_name}\" \"${windows_stage}/${name}\"\n")
    string(APPEND uninstall_lines "Delete \"$INSTDIR\\${windows_name}\"\n")
    list(APPEND stage_commands COMMAND ${CMAKE_COMMAND} -E copy ${source} ${windows_stage}/${name})
    list(APPEND licence_sources ${source})
endforeach()
string(PREPEND install_lines "CreateDirectory \"$INSTDIR\\licenses\"\n")
string(APPEND uninstall_lines "RMDir \"$INSTDIR\\licenses\"\n")
file(WRITE ${windows_packages}/install-files.nsh "${install_lines}")
file(WRITE ${windows_packages}/uninstall-files.nsh "${uninstall_lines}")

add_custom_command(
    OUTPUT ${PAGE_REMOVAL_WINDOWS_ZIP} ${PAGE_REMOVAL_WINDOWS_INSTALLER}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${windows_stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${windows_stage}/licenses
    ${stage_commands}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${PAGE_REMOVAL_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E chdir ${windows_packages}
        ${CMAKE_COMMAND} -E tar cf ${PAGE_REMOVAL_WINDOWS_ZIP} --format=zip ${windows_package_name}
    COMMAND ${PAGE_REMOVAL_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DSTAGE=${windows_stage}
        -DFILES=${windows_packages}/install-files.nsh -DUNFILES=${windows_packages}/uninstall-files.nsh
        -DOUTFILE=${PAGE_REMOVAL_WINDOWS_INSTALLER} ${CMAKE_CURRENT_SOURCE_DIR}/desktop/windows/page-removal.nsi
    DEPENDS ${windows_programs} ${licence_sources} ${CMAKE_CURRENT_SOURCE_DIR}/desktop/windows/page-removal.nsi
        ${windows_packages}/install-files.nsh ${windows_packages}/uninstall-files.nsh
    COMMENT "Packing ${windows_package_name}-windows.zip and ${windows_package_name}-setup.exe"
    VERBATIM)
add_custom_target(windows-packages DEPENDS ${PAGE_REMOVAL_WINDOWS_ZIP} ${PAGE_REMOVAL_WINDOWS_INSTALLER})
