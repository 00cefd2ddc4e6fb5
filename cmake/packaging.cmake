# The Debian package: `cpack` in the build folder (scripts/package) writes
# halvo-player_<version>_<arch>.deb. Its files land where the build's install prefix says, and
# the player and the polkit action name the format helper there, so package only a build
# configured for /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME halvo-player)
set(CPACK_PACKAGE_VENDOR "Halvo AVI Player developers")
set(CPACK_PACKAGE_CONTACT "Halvo AVI Player developers <halvo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "player and card tool for the Halvo video recorder")
set(CPACK_PACKAGE_DESCRIPTION
    "Plays the AVI clips the Halvo video recorder writes to its SD card, jumps
to the places where the picture changes, saves single frames as pictures and
writes the recorder's settings back to the card, formatting it first when
asked. The command-line tools halvo-clipinfo, halvo-motion, halvo-snapshot
and halvo-settings do the same for scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program runs or loads besides the libraries it links: the GStreamer plug-ins of the
# recorder's formats (AVI demuxer and JPEG decoder, MPEG-4 decoder, sound output), mkfs.fat
# for formatting and pkexec to run the format helper.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav, gstreamer1.0-alsa, dosfstools, pkexec")
# The H.264 parser that clips of other cameras and programs need before their decoder.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "udisks2, fonts-wqy-microhei, gstreamer1.0-plugins-bad")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gstreamer1.0-plugins-ugly")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The documents every Debian package carries.
set(package_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in
               ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9n --stdout changelog > changelog.gz
  DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/packaging
  VERBATIM)
add_custom_target(halvo_package_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${package_doc_dir})

include(CPack)
