# `cpack -G DEB` in the build folder makes page-removal_<version>_amd64.deb:
# the tool with its menu entry, icon and manual page (the install component
# "tool"), not the toolkit's development files. The package's dependencies on
# shared libraries are read from the binary by dpkg-shlibdeps (dpkg-dev).
set(CPACK_PACKAGE_NAME page-removal)
set(CPACK_PACKAGE_VERSION ${page_removal_VERSION})
set(CPACK_PACKAGE_VENDOR "Page Removal developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "remove a range of pages from a PDF file")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A small desktop tool: pick an input PDF and an output PDF, type the first and the last page to remove, "
    "and press Remove. The input file is never changed, and the output file is either written completely "
    "or left as it was.")
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};page_removal;tool;/")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Page Removal developers <page-removal@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not found in the binary: the file dialogs are zenity's, and the window's
# text needs the Liberation fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "zenity, fonts-liberation")

include(CPack)
