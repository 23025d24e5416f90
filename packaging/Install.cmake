# Install and package: the game, its content, the desktop entry, icon, AppStream metainfo and man page.
# The installed program finds its content beside itself (PREFIX/share/meadow), wherever PREFIX went.
include(GNUInstallDirs)
set(MEADOW_APP_ID org.meadow.Meadow)

configure_file(${CMAKE_CURRENT_LIST_DIR}/${MEADOW_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/${MEADOW_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/meadow.6 ${CMAKE_BINARY_DIR}/packaging/meadow.6 @ONLY)

install(TARGETS meadow RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/meadow)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${MEADOW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${MEADOW_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${MEADOW_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/packaging/meadow.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# `make package`: a Debian package whose library dependencies dpkg-shlibdeps reads off the program.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME meadow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Meadow developers <meadow@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "touch game for children of three to six")
set(CPACK_PACKAGE_DESCRIPTION "Meadow is a calm game for small children, played by touch or with the \
mouse: wash a puppy, paint a rainbow, grow a garden, wake the animals of the zoo. Nothing needs reading; \
a parents' corner behind a held button sets sound, music and reward cartoons.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Text is drawn in the font the build found; the libraries come from dpkg-shlibdeps, but for SDL_mixer,
# which the program loads when it opens the sound device.
if(MEADOW_FONT MATCHES "comfortaa")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa, libsdl2-mixer-2.0-0")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-mixer-2.0-0")
endif()
include(CPack)
