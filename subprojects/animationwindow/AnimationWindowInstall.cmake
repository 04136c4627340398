# Installs the toolkit as a CMake package (component "toolkit"): the public
# headers under include/animationwindow, the library, the package files
# under lib/cmake/animationwindow and the licence (zlib) under
# share/doc/animationwindow, so that another project writes
#   find_package(animationwindow REQUIRED)
#   target_link_libraries(app PRIVATE animationwindow::animationwindow)
# The Dear ImGui SDL_Renderer backend compiled above goes with it: the static
# toolkit library needs its objects at the program's link.
include(CMakePackageConfigHelpers)

set(ANIMATIONWINDOW_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/animationwindow)

install(TARGETS animationwindow animationwindow_imgui_sdlrenderer
    EXPORT animationwindowTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT toolkit)
# The public headers only: none of them includes a private header of src/.
install(DIRECTORY include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/animationwindow COMPONENT toolkit
    FILES_MATCHING PATTERN "*.h")
install(EXPORT animationwindowTargets
    NAMESPACE animationwindow::
    DESTINATION ${ANIMATIONWINDOW_CMAKE_DIR}
    COMPONENT toolkit)

configure_package_config_file(cmake/animationwindowConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/animationwindowConfig.cmake
    INSTALL_DESTINATION ${ANIMATIONWINDOW_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/animationwindowConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
    ${CMAKE_CURRENT_BINARY_DIR}/animationwindowConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/animationwindowConfigVersion.cmake
    DESTINATION ${ANIMATIONWINDOW_CMAKE_DIR}
    COMPONENT toolkit)
# The zlib licence asks that its notice stay with every copy of the source:
# the installed headers are one.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/animationwindow COMPONENT toolkit)
