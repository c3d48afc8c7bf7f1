# Files the package needs, made at build time from their one source in the
# tree: the manual page and the changelog compressed with gzip -9n (no name
# or time stamp, so the same bytes every time), and the copyright file in
# Debian's machine-readable format with the text of LICENSE.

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

# The licence text as a copyright file's License paragraph: each line
# indented by a space, an empty line written as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(STRIP "${license}" license)
string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
string(REGEX REPLACE "\n" "\n " YOMIDEX_LICENSE_TEXT " ${license}")
set(YOMIDEX_COPYRIGHT ${packaging_dir}/copyright)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${YOMIDEX_COPYRIGHT} @ONLY)
