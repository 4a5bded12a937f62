# Installation to a standard layout and the Debian package.
#
#   <prefix>/bin/meadow                 (games/ in the Debian package)
#   <prefix>/share/wobbly-meadow/        scenes, config, atlases, audio, fonts (found at run time
#                                        relative to the binary, so the build folder runs as is)
#   <prefix>/share/applications/        the menu entry (starts fullscreen)
#   <prefix>/share/metainfo/            AppStream metadata
#   <prefix>/share/icons/hicolor/       icons, rendered from packaging/<id>.svg
#   <prefix>/share/man/man6/meadow.6.gz
#   <prefix>/share/doc/wobbly-meadow/   copyright and changelog
#
# `cmake --install build/release --prefix ~/.local` installs; `cpack` in the build folder makes
# wobbly-meadow_<version>_<arch>.deb (scripts/package.sh does both steps and checks the result).

include(GNUInstallDirs)

set(MEADOW_APP_ID org.wobblymeadow.WobblyMeadow)
set(MEADOW_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(MEADOW_GENERATED_DIR ${CMAKE_BINARY_DIR}/packaging)
set(MEADOW_ICON_SIZES 16 32 48 64 128 256 512)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)

set(icon_outputs "")
foreach(size IN LISTS MEADOW_ICON_SIZES)
  set(png ${MEADOW_GENERATED_DIR}/icons/${size}x${size}/${MEADOW_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MEADOW_GENERATED_DIR}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${MEADOW_PACKAGING_DIR}/${MEADOW_APP_ID}.svg
    DEPENDS ${MEADOW_PACKAGING_DIR}/${MEADOW_APP_ID}.svg
    COMMENT "Rendering the ${size} px icon" VERBATIM)
  list(APPEND icon_outputs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Debian wants man pages and changelogs compressed with gzip -9n (no name, no time stamp).
set(man_gz ${MEADOW_GENERATED_DIR}/meadow.6.gz)
set(changelog_gz ${MEADOW_GENERATED_DIR}/changelog.gz)
add_custom_command(OUTPUT ${man_gz} ${changelog_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MEADOW_GENERATED_DIR}
  COMMAND ${GZIP} -9nc ${MEADOW_PACKAGING_DIR}/meadow.6 > ${man_gz}
  COMMAND ${GZIP} -9nc ${MEADOW_PACKAGING_DIR}/changelog > ${changelog_gz}
  DEPENDS ${MEADOW_PACKAGING_DIR}/meadow.6 ${MEADOW_PACKAGING_DIR}/changelog
  COMMENT "Compressing the man page and changelog")
add_custom_target(packaging_files ALL DEPENDS ${icon_outputs} ${man_gz} ${changelog_gz})

# Debian keeps games in /usr/games (scripts/package.sh sets it); a plain install uses bin/.
set(MEADOW_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Where the game's binary is installed")
install(TARGETS meadow RUNTIME DESTINATION ${MEADOW_INSTALL_BINDIR})
install(DIRECTORY ${MEADOW_RESOURCES}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wobbly-meadow)
install(FILES ${MEADOW_PACKAGING_DIR}/${MEADOW_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MEADOW_PACKAGING_DIR}/${MEADOW_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${MEADOW_PACKAGING_DIR}/${MEADOW_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${MEADOW_PACKAGING_DIR}/copyright ${changelog_gz}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wobbly-meadow)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wobbly-meadow)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "The Wobbly Meadow developers")
set(CPACK_PACKAGE_CONTACT "The Wobbly Meadow developers <hello@wobblymeadow.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calm touch game for toddlers")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A small child taps, drags and swipes hand-drawn scenes: soft farm animals\nand vegetables with faces, jelly clouds, the sun and the moon. Every object\nanswers with a sound, a face, an animation or a push. There is no score,\nnothing to read and no way to fail.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://wobblymeadow.org/")
# The library dependencies come from the binary itself (dpkg-shlibdeps), but for libcurl, which
# the game opens at its first network request (CURLOPT_PROTOCOLS_STR needs 7.85).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.85.0) | libcurl3-gnutls (>= 7.85.0)")
set(CPACK_STRIP_FILES ON)
set(CPACK_THREADS 0)
include(CPack)
