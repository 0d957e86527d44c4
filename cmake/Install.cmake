# Where an install puts the game: the binary in bin/, the assets in share/brindlewick/ (found
# at run time relative to the binary), the desktop entry, the icon set and the man page in
# the places desktops and man look.
include(GNUInstallDirs)

set(BW_ICON_SVG ${PROJECT_SOURCE_DIR}/assets/art/icon.svg)
set(BW_ICON_SIZES 16 24 32 48 64 128 256 512)

# The icons' PNG sizes come from the same SVG through the game's own SVG reader.
add_executable(brindlewick-icon-png ${PROJECT_SOURCE_DIR}/packaging/IconPng.cpp)
target_compile_options(brindlewick-icon-png PRIVATE ${BW_WARNINGS})
target_link_libraries(brindlewick-icon-png PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
set(BW_ICON_PNGS)
foreach(size ${BW_ICON_SIZES})
  set(png ${PROJECT_BINARY_DIR}/icons/${size}x${size}/brindlewick.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}x${size}
    COMMAND brindlewick-icon-png ${BW_ICON_SVG} ${size} ${png}
    DEPENDS brindlewick-icon-png ${BW_ICON_SVG}
    COMMENT "Icon ${size}x${size}" VERBATIM)
  list(APPEND BW_ICON_PNGS ${png})
endforeach()

set(BW_MAN_PAGE ${PROJECT_BINARY_DIR}/brindlewick.6)
add_custom_command(OUTPUT ${BW_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:brindlewick> -DVERSION=${PROJECT_VERSION}
          -DOUT=${BW_MAN_PAGE} -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
  DEPENDS brindlewick ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
  COMMENT "Man page from brindlewick --help" VERBATIM)
add_custom_target(brindlewick-desktop-files ALL DEPENDS ${BW_ICON_PNGS} ${BW_MAN_PAGE})

install(TARGETS brindlewick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brindlewick)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/brindlewick.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BW_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME brindlewick.svg)
foreach(size ${BW_ICON_SIZES})
  install(FILES ${PROJECT_BINARY_DIR}/icons/${size}x${size}/brindlewick.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${BW_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The installed binary finds its assets through this path from its own folder.
file(RELATIVE_PATH BW_INSTALLED_ASSETS ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/brindlewick)
target_compile_definitions(platform PRIVATE BW_INSTALLED_ASSETS="${BW_INSTALLED_ASSETS}")
