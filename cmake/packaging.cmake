# Installation and the Debian package. Files the package needs are made at
# build time from their one source in the tree: the manual page and the
# changelog compressed with gzip -9n (no name or time stamp, so the same bytes
# every time), and the copyright file in Debian's machine-readable format with
# the text of LICENSE.

set(YOMIDEX_MAINTAINER "yomidex developers <yomidex@yomidex.invalid>"
    CACHE STRING "The package's Maintainer: a name and a mail address; put your own when publishing")

set(packaging_dir ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${packaging_dir})

# The changelog's newest entry names the version this tree builds.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^yomidex \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "CHANGELOG begins with '${changelog_head}', not with version ${PROJECT_VERSION}")
endif()

function(yomidex_gzip source output)
  get_filename_component(name ${output} NAME_WLE)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${packaging_dir}/${name}
    COMMAND gzip -9nf ${packaging_dir}/${name}
    DEPENDS ${source}
    VERBATIM)
endfunction()

set(YOMIDEX_MAN_PAGE_GZ ${packaging_dir}/yomidex.1.gz)
set(YOMIDEX_CHANGELOG_GZ ${packaging_dir}/changelog.gz)
yomidex_gzip(${PROJECT_SOURCE_DIR}/doc/yomidex.1 ${YOMIDEX_MAN_PAGE_GZ})
yomidex_gzip(${PROJECT_SOURCE_DIR}/CHANGELOG ${YOMIDEX_CHANGELOG_GZ})
add_custom_target(packaging_files ALL DEPENDS ${YOMIDEX_MAN_PAGE_GZ} ${YOMIDEX_CHANGELOG_GZ})
# Whatever builds the program makes what installing it needs, so that any
# build folder installs (make run builds the program alone).
add_dependencies(yomidex packaging_files)

# The licence text as a copyright file's License paragraph: each line
# indented by a space, an empty line written as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(STRIP "${license}" license)
string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
string(REGEX REPLACE "\n" "\n " YOMIDEX_LICENSE_TEXT " ${license}")
set(YOMIDEX_COPYRIGHT ${packaging_dir}/copyright)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${YOMIDEX_COPYRIGHT} @ONLY)

# Installation: the program, its manual page, and under share/yomidex the
# sample dictionary with its configuration and the dictionary scripts; under
# share/doc/yomidex the copyright file and the changelog.
install(TARGETS yomidex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${YOMIDEX_MAN_PAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${YOMIDEX_CHANGELOG_GZ} ${YOMIDEX_COPYRIGHT} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME yomidex)
install(FILES sample/sample-dictionary.txt sample/Yomidexconfig.dat sample/learner.config
        DESTINATION ${CMAKE_INSTALL_DATADIR}/yomidex/sample)
install(PROGRAMS tools/edict-to-yomidex tools/make-dictionary
        DESTINATION ${CMAKE_INSTALL_DATADIR}/yomidex/tools)

# A Debian package: cpack -G DEB writes yomidex_<version>_<arch>.deb, with
# the binary stripped (the build tree keeps its symbols). Its Maintainer is
# the cache variable YOMIDEX_MAINTAINER (see cmake/packaging.cmake).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME yomidex)
set(CPACK_PACKAGE_VENDOR "the yomidex authors")
set(CPACK_PACKAGE_CONTACT "${YOMIDEX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "look up Japanese words by their reading typed in romaji")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "yomidex loads a Japanese word list in EUC-JP, one entry per line (a\n"
  "headword, an optional reading in brackets, and a gloss), turns every\n"
  "reading written in kana into romaji, and prints the entries filed under\n"
  "the romaji typed at its prompt.\n"
  "\n"
  "It reads Yomidexconfig.dat in the working directory, whose first word\n"
  "names the dictionary file. A sample dictionary, and a script that\n"
  "converts Debian's edict dictionary, are in /usr/share/yomidex.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The compiled index file that yomidex writes beside the sample dictionary,
# where root runs it there, goes with the package.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# libedit2 for line editing at a terminal (loaded at run time: no run
# through pipes needs it); libmecab2 and mecab-ipadic for text read by
# MeCab (loaded when text is read); python3 and edict for the scripts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libedit2, libmecab2, mecab-ipadic, python3, edict")
# skkdic for the word order of --sort=best, kanjidic for --kanji (each
# read where installed).
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "skkdic, kanjidic")
include(CPack)
