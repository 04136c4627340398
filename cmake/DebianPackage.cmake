# `cpack -G DEB` in the build folder makes page-removal_<version>_amd64.deb:
# the tool with its menu entry, icon and manual page (the install component
# "tool"), its copyright file and changelog (the install component "debian"),
# not the toolkit's development files. The package's dependencies on shared
# libraries are read from its programs by dpkg-shlibdeps (dpkg-dev): the
# command line's, and the window's and its render worker's in
# /usr/lib/page-removal.
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME page-removal)
set(CPACK_PACKAGE_VERSION ${page_removal_VERSION})
set(CPACK_PACKAGE_VENDOR "Page Removal developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "remove a range of pages from a PDF file")
# Each line here is a line of the package's description, which Debian shows
# as it is and wants at most 80 characters long.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A small desktop tool: pick an input PDF and an output PDF, type the first\n"
    "and the last page to remove, and press Remove. The input file is never\n"
    "changed, and the output file is either written completely or left as it\n"
    "was.\n"
    "\n"
    "The same removal runs without a window from the command line\n"
    "(page-removal --remove). Files protected by a password are read too, and\n"
    "the output keeps their protection.")
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};page_removal;tool;/"
    "${CMAKE_BINARY_DIR};page_removal;debian;/")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Page Removal developers <page-removal@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not found in the binary: the file dialogs are zenity's, and the window's
# text needs the Liberation fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "zenity, fonts-liberation")

# What Debian asks of every package beside its programs: the copyright file
# and the changelog, in /usr/share/doc/<package>. Kept out of the component
# "tool", which is what a desktop needs of the tool wherever it is installed.
set(debian_docs ${CMAKE_CURRENT_BINARY_DIR}/debian)

# The copyright file, machine-readable. The program holds the toolkit, whose
# zlib licence asks that its notice go with it: quoted from the toolkit's
# LICENSE, without its copyright line (the Copyright field says it), indented
# as the format wants (one space, " ." for an empty line). The GPL is the
# system's own copy in /usr/share/common-licenses, as Debian's packages do.
set(toolkit_licence_file ${PROJECT_SOURCE_DIR}/subprojects/animationwindow/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${toolkit_licence_file})
file(READ ${toolkit_licence_file} toolkit_licence)
if(NOT toolkit_licence MATCHES "^Copyright \\(C\\) ([^\n]+)\n\n")
    message(FATAL_ERROR "subprojects/animationwindow/LICENSE does not start with its copyright line")
endif()
set(page_removal_copyright "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^[^\n]*\n\n" "" toolkit_licence "${toolkit_licence}")
string(STRIP "${toolkit_licence}" toolkit_licence)
string(REPLACE "\n" "\n " toolkit_licence " ${toolkit_licence}")
string(REPLACE "\n \n" "\n .\n" toolkit_licence "${toolkit_licence}")
file(CONFIGURE OUTPUT ${debian_docs}/copyright @ONLY CONTENT [=[
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: page-removal
Upstream-Contact: @CPACK_DEBIAN_PACKAGE_MAINTAINER@
Comment: The program also holds Dear ImGui, linked statically from Debian's
 libimgui-dev: Copyright 2014-2021 Omar Cornut <omarcornut@gmail.com>,
 under the Expat licence below.

Files: *
Copyright: @page_removal_copyright@
License: GPL-3.0-or-later

Files: subprojects/animationwindow/*
Copyright: @page_removal_copyright@
License: Zlib

License: GPL-3.0-or-later
 This program is free software: you can redistribute it and/or modify
 it under the terms of the GNU General Public License as published by
 the Free Software Foundation, either version 3 of the License, or
 (at your option) any later version.
 .
 This program is distributed in the hope that it will be useful,
 but WITHOUT ANY WARRANTY; without even the implied warranty of
 MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the
 GNU General Public License for more details.
 .
 On Debian systems, the complete text of the GNU General Public License
 version 3 can be found in "/usr/share/common-licenses/GPL-3".

License: Zlib
@toolkit_licence@

License: Expat
 Permission is hereby granted, free of charge, to any person obtaining a
 copy of this software and associated documentation files (the "Software"),
 to deal in the Software without restriction, including without limitation
 the rights to use, copy, modify, merge, publish, distribute, sublicense,
 and/or sell copies of the Software, and to permit persons to whom the
 Software is furnished to do so, subject to the following conditions:
 .
 The above copyright notice and this permission notice shall be included
 in all copies or substantial portions of the Software.
 .
 THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS
 OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF
 MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.
 IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY
 CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT,
 TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE
 SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.
]=])

# The changelog of a package that is its own upstream: one entry for the
# version built. Its date honours SOURCE_DATE_EPOCH, so that a rebuild of the
# same sources can give the same package.
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(CONFIGURE OUTPUT ${debian_docs}/changelog @ONLY CONTENT [=[
page-removal (@page_removal_VERSION@) unstable; urgency=medium

  * Version @page_removal_VERSION@ of page-removal.

 -- @CPACK_DEBIAN_PACKAGE_MAINTAINER@  @changelog_date@
]=])

install(FILES ${debian_docs}/copyright ${debian_docs}/changelog
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME} COMPONENT debian)

# Run by cpack on the staged files, before it packs them: what Debian's
# packaging helpers do to every package. Manual pages and the changelog are
# kept compressed (gzip -n leaves out the name and the time, so that the same
# files give the same package), and the compiler's notes in the program,
# which stripping keeps, are of no use to it. A plain install keeps its
# files as they are.
file(CONFIGURE OUTPUT ${debian_docs}/PreparePackage.cmake @ONLY CONTENT [=[
set(usr "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(GLOB_RECURSE manual_pages "${usr}/share/man/*")
foreach(file IN LISTS manual_pages ITEMS "${usr}/share/doc/@CPACK_PACKAGE_NAME@/changelog")
    if(NOT file MATCHES "\\.gz$")
        execute_process(COMMAND gzip -9n "${file}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
file(GLOB programs "${usr}/bin/*" "${usr}/@PAGE_REMOVAL_HELPER_DIR@/*")
foreach(program IN LISTS programs)
    execute_process(COMMAND "@CMAKE_STRIP@" --remove-section=.comment --remove-section=.note "${program}"
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
]=])
set(CPACK_PRE_BUILD_SCRIPTS ${debian_docs}/PreparePackage.cmake)

include(CPack)
