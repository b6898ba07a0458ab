# Installing Custodex as a Linux desktop program, its Debian package, and
# Roamdex as a folder to carry.
#
# The programs find their pictures in "Resources" beside their own folder, so
# the installed program lives in a folder of its own with its pictures beside
# it, and <prefix>/bin/custodex is a link to it:
#   <prefix>/lib/custodex/bin/custodex
#   <prefix>/lib/custodex/bin/User_Manual/contents.html
#   <prefix>/lib/custodex/Resources/*.png
#   <prefix>/bin/custodex -> ../lib/custodex/bin/custodex
# Desktop files follow the freedesktop.org layout under <prefix>/share.

set(CX_APP_ID org.custodex.custodex)

# An install into a prefix of one's own (cmake --install --prefix ~/.local)
# lists what it lays out in <prefix>/lib/custodex/install_manifest.txt, for
# the uninstall script beside it: the files, then the folders to remove when
# they are left empty, deepest first. Those are the program's own folders and
# the prefix's shared folders (bin, share/applications, ...) that this install
# made; a shared folder that was there before is never listed. Both are of
# the component "home", which the Debian package leaves out: dpkg removes
# what the package brought.
install(CODE [[
  set(CX_HOME_PREFIX "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  set(CX_HOME_LIST "${CX_HOME_PREFIX}/lib/custodex/install_manifest.txt")
  set(CX_HOME_SHARED bin lib share share/applications share/mime share/mime/packages
      share/icons share/icons/hicolor share/man share/man/man1 share/doc)
  set(CX_HOME_MADE "")
  # An install over an earlier one keeps what the earlier one made.
  if(EXISTS "${CX_HOME_LIST}")
    file(STRINGS "${CX_HOME_LIST}" cx_listed)
    foreach(cx_entry IN LISTS cx_listed)
      string(REGEX REPLACE "/$" "" cx_folder "${cx_entry}")
      list(FIND CX_HOME_SHARED "${cx_folder}" cx_at)
      if(NOT cx_folder STREQUAL cx_entry AND cx_at GREATER -1)
        list(APPEND CX_HOME_MADE "${cx_folder}")
      endif()
    endforeach()
  endif()
  foreach(cx_folder IN LISTS CX_HOME_SHARED)
    if(NOT IS_DIRECTORY "${CX_HOME_PREFIX}/${cx_folder}")
      list(APPEND CX_HOME_MADE "${cx_folder}")
    endif()
  endforeach()
]] COMPONENT home)

install(TARGETS custodex RUNTIME DESTINATION lib/custodex/bin COMPONENT custodex)
install(DIRECTORY ${CMAKE_BINARY_DIR}/Resources/ DESTINATION lib/custodex/Resources
        COMPONENT custodex FILES_MATCHING PATTERN "*.png")
install(FILES ${CX_USER_MANUAL} DESTINATION lib/custodex/bin/User_Manual COMPONENT custodex)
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
# Built with the program, so that an install after a build of the programs
# finds them.
add_dependencies(custodex cx_package_docs)
install(FILES ${CX_MAN_PAGE} DESTINATION share/man/man1 COMPONENT custodex)
install(FILES ${CX_CHANGELOG} ${CMAKE_SOURCE_DIR}/packaging/linux/copyright
        DESTINATION share/doc/custodex COMPONENT custodex)

# The uninstall script and, last, the list of what this install laid out.
install(PROGRAMS ${CMAKE_SOURCE_DIR}/packaging/uninstall.sh DESTINATION lib/custodex
        RENAME uninstall COMPONENT home)
install(CODE [[
  set(cx_files "")
  set(cx_folders "")
  foreach(cx_path IN LISTS CMAKE_INSTALL_MANIFEST_FILES ITEMS "${CX_HOME_LIST}")
    file(RELATIVE_PATH cx_file "${CX_HOME_PREFIX}" "${cx_path}")
    list(APPEND cx_files "${cx_file}")
    get_filename_component(cx_folder "${cx_file}" DIRECTORY)
    while(cx_folder)
      list(FIND CX_HOME_SHARED "${cx_folder}" cx_shared)
      list(FIND CX_HOME_MADE "${cx_folder}" cx_made)
      if(cx_shared EQUAL -1 OR cx_made GREATER -1)
        list(APPEND cx_folders "${cx_folder}/")
      endif()
      get_filename_component(cx_folder "${cx_folder}" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES cx_files)
  list(REMOVE_DUPLICATES cx_folders)
  # In reverse order of text a folder comes before the folder that holds it.
  list(SORT cx_folders)
  list(REVERSE cx_folders)
  list(JOIN cx_files "\n" cx_text)
  list(JOIN cx_folders "\n" cx_folder_text)
  file(WRITE "${CX_HOME_LIST}" "${cx_text}\n${cx_folder_text}\n")
  message(STATUS "Listed for lib/custodex/uninstall: ${CX_HOME_LIST}")
]] COMPONENT home)

# The Debian package holds Custodex only. Its caches (MIME, desktop entries,
# icons) are brought up to date by the triggers of the packages that own them.
set(CPACK_GENERATOR DEB)
# One package of the component "custodex" alone: without component
# installation CPack would pack every component, the home install's too.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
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
# back end are plug-ins of libqt6gui6 and libqt6network6. The minimum
# versions are those dpkg-shlibdeps finds for the program, Qt's raised to the
# 6.4 it is built for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 11), libqt6core6 (>= 6.4.0), \
libqt6gui6 (>= 6.4.0), libqt6widgets6 (>= 6.4.0), libqt6network6 (>= 6.4.0), \
libqt6printsupport6 (>= 6.4.0), libssl3 (>= 3.0.0), zlib1g (>= 1:1.2.0), libx11-6, libxtst6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
include(CPack)

# Roamdex as a folder to carry: roamdex/bin/roamdex with its user manual in
# roamdex/bin/User_Manual, roamdex/Resources and the program icon in
# roamdex/icons/hicolor,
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
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CX_ROAMDEX_STAGE}/roamdex/bin/User_Manual
                   COMMAND ${CMAKE_COMMAND} -E copy ${CX_USER_MANUAL}
                           ${CX_ROAMDEX_STAGE}/roamdex/bin/User_Manual/
                   COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/Resources
                           ${CX_ROAMDEX_STAGE}/roamdex/Resources
                   # Its windows' icon, found beside the program's folder.
                   COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/icons
                           ${CX_ROAMDEX_STAGE}/roamdex/icons
                   COMMAND ${CMAKE_COMMAND} -E chdir ${CX_ROAMDEX_STAGE}
                           ${CMAKE_COMMAND} -E tar czf ${CX_ROAMDEX_ARCHIVE} roamdex
                   DEPENDS roamdex cx_draw_pictures ${CX_USER_MANUAL}
                   COMMENT "Packing Roamdex as a folder to carry"
                   VERBATIM)
add_custom_target(roamdex_archive DEPENDS ${CX_ROAMDEX_ARCHIVE})
add_dependencies(roamdex_archive roamdex cx_pictures cx_program_icons cx_user_manual)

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
                           ${CX_CHANGELOG} ${CX_USER_MANUAL}
                   COMMENT "Packing Custodex as a Debian package"
                   VERBATIM)
add_custom_target(custodex_package DEPENDS ${CX_CUSTODEX_PACKAGE})
add_dependencies(custodex_package custodex cx_pictures cx_program_icons cx_package_docs
                 cx_user_manual)
