# The Debian package (`cpack -G DEB`, or plain `cpack`) and the source tarball
# (`cpack --config CPackSourceConfig.cmake`), both named kovafilters and numbered by the project
# version. The package holds what `cmake --install` installs, under /usr (the prefix that cpack
# gives a Debian package whatever CMAKE_INSTALL_PREFIX says; setting it here would also put the
# source tarball under usr/), plus the copyright file; its manual pages are gzipped on the way
# in, as Debian wants them.

# The copyright file in the machine-readable Debian form, made from LICENSE so that the two
# cannot disagree: its copyright line, and the licence text below it.
set(license_file ${PROJECT_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license_file})
file(READ ${license_file} license)
if(NOT license MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
  message(FATAL_ERROR "LICENSE is not the MIT licence with one copyright line")
endif()
set(copyright_holders "${CMAKE_MATCH_1}")
set(license_text "${CMAKE_MATCH_2}")
# Every line one blank in, an empty line as a lone ".".
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text "${license_text}")
set(copyright "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: ${copyright_holders}
License: Expat
 ${license_text}
")
# Written only when it changes, so that an unchanged file does not look new to the build.
set(copyright_file ${PROJECT_BINARY_DIR}/copyright)
set(written "")
if(EXISTS ${copyright_file})
  file(READ ${copyright_file} written)
endif()
if(NOT written STREQUAL copyright)
  file(WRITE ${copyright_file} "${copyright}")
endif()
install(FILES ${copyright_file} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(KOVA_PACKAGE_MAINTAINER "the kovafilters authors <kovafilters@localhost>"
    CACHE STRING "Maintainer field of the Debian package: name and address of who builds it")

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "the kovafilters authors")
set(CPACK_PACKAGE_CONTACT "${KOVA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "convert Korean text between KOVA Hangul gaiji, WX-Roman and UTF-8")
set(CPACK_PACKAGE_DESCRIPTION "\
Japanese personal computers of the 1980s and 1990s showed no Hangul, so
Korean was written on them with gaiji: user-defined Shift-JIS
characters, one for each Hangul syllable or letter of the KOVA-4 set, in
a PC-98 or a DOS/V layout. No modern font draws them.

veldra reads such text and writes every run of Hangul as WX-Roman, a
romanised Korean that any editor can handle; kanji, kana and other text
pass unchanged. oskant turns WX-Roman back into gaiji in either layout,
byte for byte what veldra read. kovaconv turns KOVA text into UTF-8 with
real Hangul, and UTF-8 Korean back into KOVA text.

All three are filters from standard input to standard output, with
options on the command line and, for veldra and oskant, in option lines
of the text.")
set(CPACK_STRIP_FILES ON)
# Directories 0755 whatever the umask of whoever builds the package.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/compress_manpages.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KOVA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The C and C++ libraries the programs link, as dpkg-shlibdeps (dpkg-dev) finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The source tarball: the source tree without what git ignores or keeps for itself.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
string(REGEX REPLACE "([][+.*?()^$|\\\\])" "\\\\\\1" source_dir "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES
    "^${source_dir}/\\.git(/|$)"
    "^${source_dir}/build[^/]*/"
    "^${source_dir}/out/"
    "^${source_dir}/dist/"
    "\\.egg-info/"
    "/__pycache__/"
    "\\.swp$")

include(CPack)
