# Installing Custodex as a Linux desktop program, its Debian package, and
# Roamdex as a folder to carry.
#
# The programs find their pictures in "Resources" beside their own folder, so
# the installed program lives in a folder of its own with its pictures beside
# it, and <prefix>/bin/custodex is a link to it:
#   <prefix>/lib/custodex/bin/custodex
#   <prefix>/lib/custodex/Resources/*.png
#   <prefix>/bin/custodex -> ../lib/custodex/bin/custodex
# Desktop files follow the freedesktop.org layout under <prefix>/share.

set(CX_APP_ID org.custodex.custodex)

install(TARGETS custodex RUNTIME DESTINATION lib/custodex/bin COMPONENT custodex)
install(DIRECTORY ${CMAKE_BINARY_DIR}/Resources/ DESTINATION lib/custodex/Resources
        COMPONENT custodex FILES_MATCHING PATTERN "*.png")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-links)
file(CREATE_LINK ../lib/custodex/bin/custodex ${CMAKE_BINARY_DIR}/install-links/custodex SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/install-links/custodex DESTINATION bin COMPONENT custodex)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/${CX_APP_ID}.desktop
        DESTINATION share/applications COMPONENT custodex)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/${CX_APP_ID}.xml
        DESTINATION share/mime/packages COMPONENT custodex)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION share/icons COMPONENT custodex)

# The manual page, with the build's version, and the Debian changelog: both
# gzipped without a name or a time stamp, so that every build packs the same
# bytes. The copyright file is plain text, as Debian has it.
find_program(CX_GZIP gzip REQUIRED)
set(CX_DOC_STAGE ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/custodex.1.in ${CX_DOC_STAGE}/custodex.1 @ONLY)
set(CX_MAN_PAGE ${CX_DOC_STAGE}/custodex.1.gz)
set(CX_CHANGELOG ${CX_DOC_STAGE}/changelog.gz)
add_custom_command(OUTPUT ${CX_MAN_PAGE}
                   COMMAND ${CX_GZIP} -9nc ${CX_DOC_STAGE}/custodex.1 > ${CX_MAN_PAGE}
                   DEPENDS ${CX_DOC_STAGE}/custodex.1
                   COMMENT "Compressing the manual page")
add_custom_command(OUTPUT ${CX_CHANGELOG}
                   COMMAND ${CX_GZIP} -9nc ${CMAKE_SOURCE_DIR}/packaging/linux/changelog > ${CX_CHANGELOG}
                   DEPENDS ${CMAKE_SOURCE_DIR}/packaging/linux/changelog
                   COMMENT "Compressing the Debian changelog")
add_custom_target(cx_package_docs ALL DEPENDS ${CX_MAN_PAGE} ${CX_CHANGELOG})
install(FILES ${CX_MAN_PAGE} DESTINATION share/man/man1 COMPONENT custodex)
install(FILES ${CX_CHANGELOG} ${CMAKE_SOURCE_DIR}/packaging/linux/copyright
        DESTINATION share/doc/custodex COMPONENT custodex)

# The Debian package holds Custodex only. Its caches (MIME, desktop entries,
# icons) are brought up to date by the triggers of the packages that own them.
set(CPACK_GENERATOR DEB)
set(CPACK_COMPONENTS_ALL custodex)
set(CPACK_PACKAGE_NAME custodex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Custodex")
set(CPACK_PACKAGE_CONTACT "Custodex Developers <developers@custodex.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Password manager for logins, bookmarks and secrets")
# Lines of at most 79 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Custodex keeps services (website logins, bookmarks, text clips and other\n\
secrets) in one encrypted data file behind a master password, and hands them\n\
to other applications by the clipboard, drag and drop or simulated key\n\
presses.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program is linked against; the X11 platform and the TLS
# back end are plug-ins of libqt6gui6 and libqt6network6.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libgcc-s1, libstdc++6, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), \
libqt6widgets6 (>= 6.4), libqt6network6 (>= 6.4), libqt6printsupport6 (>= 6.4), libssl3, \
zlib1g, libx11-6, libxtst6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
include(CPack)

# Roamdex as a folder to carry: roamdex/bin/roamdex, roamdex/Resources and
# the program icon in roamdex/icons/hicolor,
# packed as roamdex-<version>-linux-x86_64.tar.gz. Its Data folder is made
# beside the program at its first start. The machine must have the Qt 6.4 (or
# later), OpenSSL 3 and zlib runtime libraries and glibc 2.34 (the README
# names them).
set(CX_ROAMDEX_ARCHIVE ${CMAKE_BINARY_DIR}/roamdex-${PROJECT_VERSION}-linux-x86_64.tar.gz)
set(CX_ROAMDEX_STAGE ${CMAKE_BINARY_DIR}/roamdex-archive)
add_custom_command(OUTPUT ${CX_ROAMDEX_ARCHIVE}
                   COMMAND ${CMAKE_COMMAND} -E rm -rf ${CX_ROAMDEX_STAGE}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CX_ROAMDEX_STAGE}/roamdex/bin
                   COMMAND ${CMAKE_STRIP} -o ${CX_ROAMDEX_STAGE}/roamdex/bin/roamdex
                           $<TARGET_FILE:roamdex>
                   COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/Resources
                           ${CX_ROAMDEX_STAGE}/roamdex/Resources
                   # Its windows' icon, found beside the program's folder.
                   COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/icons
                           ${CX_ROAMDEX_STAGE}/roamdex/icons
                   COMMAND ${CMAKE_COMMAND} -E chdir ${CX_ROAMDEX_STAGE}
                           ${CMAKE_COMMAND} -E tar czf ${CX_ROAMDEX_ARCHIVE} roamdex
                   DEPENDS roamdex cx_draw_pictures
                   COMMENT "Packing Roamdex as a folder to carry"
                   VERBATIM)
add_custom_target(roamdex_archive DEPENDS ${CX_ROAMDEX_ARCHIVE})
add_dependencies(roamdex_archive roamdex cx_pictures cx_program_icons)

# The package as a build product, for the tests that install and run it.
# Packing installs what is built and builds nothing itself.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
set(CX_CUSTODEX_PACKAGE ${CMAKE_BINARY_DIR}/package/custodex_${PROJECT_VERSION}_amd64.deb)
file(GLOB_RECURSE CX_PACKAGED_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/linux/*)
add_custom_command(OUTPUT ${CX_CUSTODEX_PACKAGE}
                   COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
                           -B ${CMAKE_BINARY_DIR}/package
                   # The pictures and icons change only with their drawing tool.
                   DEPENDS custodex cx_draw_pictures ${CX_PACKAGED_SOURCES} ${CX_MAN_PAGE}
                           ${CX_CHANGELOG}
                   COMMENT "Packing Custodex as a Debian package"
                   VERBATIM)
add_custom_target(custodex_package DEPENDS ${CX_CUSTODEX_PACKAGE})
add_dependencies(custodex_package custodex cx_pictures cx_program_icons cx_package_docs)
