# The Debian package: `make package` at the top, or `cpack -G DEB` in a build folder. The
# shared libraries' packages come from dpkg-shlibdeps where it is installed; the fonts the
# text renderer looks for are named here, since nothing links against them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brindlewick)
set(CPACK_PACKAGE_VENDOR "Brindlewick developers")
set(CPACK_PACKAGE_CONTACT "Brindlewick developers <brindlewick@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait arcade duel played in a chat")
set(CPACK_PACKAGE_DESCRIPTION
    "Two characters face each other in a chat that scrolls upward; its bubbles and stickers \
are platforms for a small bouncing avatar. Every landing gives the poster a like or a dislike, \
and the first side whose net score reaches the target wins the round. Plays with a mouse, a \
touch screen, the keyboard or a game controller.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(BW_DEB_FONTS "fonts-noto-core, fonts-noto-color-emoji")
find_program(BW_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(BW_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${BW_DEB_FONTS}")
else()
  # Debian 12's names for what the game links against.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0 (>= 2.26), libsdl2-image-2.0-0 (>= 2.6), \
libsdl2-ttf-2.0-0 (>= 2.20), libbox2d2 (>= 2.4), libopenal1, libsndfile1, ${BW_DEB_FONTS}")
endif()
include(CPack)
