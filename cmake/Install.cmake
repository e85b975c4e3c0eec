# Installing, the Debian package, and the build tree laid out like an installation.
#
# The program finds its content at <its own folder>/../share/stickbox/content, so the folders
# below are fixed rather than taken from GNUInstallDirs: the layout is part of the program.

set(STICKBOX_APP_ID "com.example.stickbox" CACHE STRING
    "Reverse-domain id of the desktop entry, icon and AppStream metainfo")

install(TARGETS stickbox RUNTIME DESTINATION bin)
# The program that draws item packs' sprites apart from the game (it can be stopped): a helper
# of the game's own, not a command of its own.
install(TARGETS stickbox-raster RUNTIME DESTINATION libexec/stickbox)
# The scripts folder holds the test play-throughs, not game content.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION share/stickbox/content
        PATTERN scripts EXCLUDE)
# The item packs that come with the game, found beside the content (the player's own go in the
# data folder's packs/).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/packs/ DESTINATION share/stickbox/packs)

string(TIMESTAMP STICKBOX_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file(${PROJECT_SOURCE_DIR}/dist/stickbox.desktop.in
               ${PROJECT_BINARY_DIR}/dist/${STICKBOX_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/stickbox.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/dist/${STICKBOX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/dist/${STICKBOX_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${PROJECT_BINARY_DIR}/dist/${STICKBOX_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/dist/stickbox.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${STICKBOX_APP_ID}.svg)
# Exported scenes (.stickbox) as a file type of their own, which the desktop entry opens.
install(FILES ${PROJECT_SOURCE_DIR}/dist/stickbox.mime.xml DESTINATION share/mime/packages
        RENAME ${STICKBOX_APP_ID}.xml)

# In the build tree the same relative path leads to the checkout's content, so a built binary
# runs from any working folder and edits to content show without a rebuild.
add_custom_target(stickbox_content_link ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:stickbox>/../share/stickbox
  COMMAND ${CMAKE_COMMAND} -E create_symlink ${PROJECT_SOURCE_DIR}/content
          $<TARGET_FILE_DIR:stickbox>/../share/stickbox/content
  VERBATIM)

# The menu's big pictures rasterised once here, by the game itself at its default window size,
# so that the very first start reads them (the very same pixels) instead of rasterising them:
# the menu's backdrop alone is most of that start's time. A start that finds pictures of its own
# in the data folder reads those; one whose rasteriser or sprite differs finds no match here and
# rasterises as before. Only a program that runs where it is built can make them.
if(NOT CMAKE_CROSSCOMPILING AND NOT EMSCRIPTEN)
  file(GLOB STICKBOX_SPRITE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/sprites/*.svg)
  # A ThreadSanitizer build's game reads the same suppressions as its tests (SDL's own locks).
  set(STICKBOX_PICTURES_ENV "")
  if(STICKBOX_TSAN)
    set(STICKBOX_PICTURES_ENV ${CMAKE_COMMAND} -E env "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan.supp")
  endif()
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/pictures.stamp
    COMMAND ${STICKBOX_PICTURES_ENV} ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:stickbox>
            -DOUT=$<TARGET_FILE_DIR:stickbox>/../share/stickbox/pictures
            -DWORK=${PROJECT_BINARY_DIR}/pictures-work -P ${PROJECT_SOURCE_DIR}/cmake/MakePictures.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/pictures.stamp
    DEPENDS stickbox ${STICKBOX_SPRITE_FILES} ${PROJECT_SOURCE_DIR}/content/scenes/menu.json
            ${PROJECT_SOURCE_DIR}/cmake/MakePictures.cmake
    COMMENT "Rasterising the menu's pictures for the first start"
    VERBATIM)
  add_custom_target(stickbox_pictures ALL DEPENDS ${PROJECT_BINARY_DIR}/pictures.stamp)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/share/stickbox/pictures/ DESTINATION share/stickbox/pictures)
endif()

# cpack -G DEB in a build folder makes the Debian package.
set(CPACK_PACKAGE_NAME stickbox)
set(CPACK_PACKAGE_VENDOR "the stickbox developers")
set(CPACK_PACKAGE_CONTACT "stickbox developers <stickbox@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D physics sandbox with stick-figure ragdolls")
set(CPACK_PACKAGE_DESCRIPTION
    "Spawn stick-figure ragdolls, weapons, bombs, machines and props, drag them about, tie them with ropes and watch what happens. There is no score and no end.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://example.com/stickbox")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # stickbox_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries' packages come from dpkg-shlibdeps; the font is found at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_GENERATOR DEB)
include(CPack)

if(STICKBOX_TESTS)
  # Installs into a temporary prefix (or unpacks the .deb) and starts the installed game from
  # another working folder.
  foreach(mode install deb)
    add_test(NAME ${mode}_runs_from_anywhere
             COMMAND ${CMAKE_COMMAND} -DMODE=${mode} -DBUILD_DIR=${PROJECT_BINARY_DIR}
                     -DWORK=${PROJECT_BINARY_DIR}/install-test/${mode} -DVERSION=${PROJECT_VERSION}
                     -DAPP_ID=${STICKBOX_APP_ID} -P ${PROJECT_SOURCE_DIR}/cmake/InstallTest.cmake)
    set_tests_properties(${mode}_runs_from_anywhere PROPERTIES LABELS install)
  endforeach()
endif()
