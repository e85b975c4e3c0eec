# cmake -DMODE=install|deb -DBUILD_DIR=... -DWORK=... -DVERSION=... -DAPP_ID=... -P InstallTest.cmake
#
# Puts the built game where a user would get it (cmake --install into a temporary prefix, or the
# .deb unpacked), checks the files a desktop needs, and starts the installed binary headless
# from an unrelated working folder: it must find its content beside itself.

function(fail)
  string(JOIN "" message ${ARGN})
  message(FATAL_ERROR "${message}")
endfunction()

function(run)
  cmake_parse_arguments(R "" "IN;OUT" "COMMAND" ${ARGN})
  execute_process(COMMAND ${R_COMMAND} WORKING_DIRECTORY ${R_IN} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("${R_COMMAND} failed (${rc}):\n${out}\n${err}")
  endif()
  if(R_OUT)
    set(${R_OUT} "${out}" PARENT_SCOPE)
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/elsewhere)

if(MODE STREQUAL "install")
  set(prefix ${WORK}/prefix)
  run(IN ${WORK} COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
elseif(MODE STREQUAL "deb")
  run(IN ${WORK} COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR
      cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK}/pkg)
  file(GLOB debs ${WORK}/pkg/*.deb)
  list(LENGTH debs count)
  if(NOT count EQUAL 1)
    fail("expected one .deb in ${WORK}/pkg, found: ${debs}")
  endif()
  run(IN ${WORK} OUT depends COMMAND dpkg-deb --field ${debs} Depends)
  foreach(needed libsdl2 libcurl fonts-dejavu-core)
    if(NOT depends MATCHES "${needed}")
      fail("the package does not depend on ${needed}: ${depends}")
    endif()
  endforeach()
  run(IN ${WORK} OUT version COMMAND dpkg-deb --field ${debs} Version)
  string(STRIP "${version}" version)
  if(NOT version STREQUAL VERSION)
    fail("the package's version is \"${version}\", not ${VERSION}")
  endif()
  run(IN ${WORK} COMMAND dpkg-deb --extract ${debs} ${WORK}/root)
  set(prefix ${WORK}/root/usr)
else()
  fail("MODE must be install or deb")
endif()

foreach(f bin/stickbox share/stickbox/content/scenes/scenes.json share/stickbox/packs/example/pack.json
          share/applications/${APP_ID}.desktop
          share/icons/hicolor/scalable/apps/${APP_ID}.svg share/metainfo/${APP_ID}.metainfo.xml
          share/mime/packages/${APP_ID}.xml)
  if(NOT EXISTS ${prefix}/${f})
    fail("${f} was not installed under ${prefix}")
  endif()
endforeach()
if(EXISTS ${prefix}/share/stickbox/content/scripts)
  fail("the test scripts were installed as content")
endif()
file(GLOB installed_pictures ${prefix}/share/stickbox/pictures/*.raster)
if(NOT installed_pictures)
  fail("the menu's pictures rasterised by the build were not installed in ${prefix}/share/stickbox/pictures")
endif()

find_program(DESKTOP_VALIDATE desktop-file-validate)
if(DESKTOP_VALIDATE)
  run(IN ${WORK} COMMAND ${DESKTOP_VALIDATE} ${prefix}/share/applications/${APP_ID}.desktop)
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  run(IN ${WORK} COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${prefix}/share/metainfo/${APP_ID}.metainfo.xml)
endif()

set(game ${prefix}/bin/stickbox)
run(IN ${WORK}/elsewhere OUT said COMMAND ${game} --version)
if(NOT said STREQUAL "stickbox ${VERSION}\n")
  fail("--version said \"${said}\"")
endif()

# The first frame of the menu, from a folder with no content in it.
set(headless ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    ${game} --headless --frames 2 --data-dir ${WORK}/data)
run(IN ${WORK}/elsewhere OUT said COMMAND ${headless} --dump ${WORK}/menu.json)
if(NOT said MATCHES "first frame: [0-9]+ ms")
  fail("no first frame:\n${said}")
endif()
file(READ ${WORK}/menu.json dump)
string(JSON scene GET "${dump}" scene)
if(NOT scene STREQUAL "menu")
  fail("the installed game started in \"${scene}\", not the menu")
endif()
# That first start read the menu's big pictures the build made instead of rasterising them: a
# start that rasterises keeps each one beside its settings.
file(GLOB kept ${WORK}/data/pictures/*.raster)
if(kept)
  fail("the installed game's first start rasterised the menu's pictures (it kept ${kept}) instead of reading the installed ones")
endif()

# The installed example pack is found and passes the same check the game makes at start.
run(IN ${WORK}/elsewhere OUT said COMMAND ${game} --check-content --data-dir ${WORK}/data)
if(NOT said MATCHES "and 1 pack")
  fail("--check-content did not load the installed example pack:\n${said}")
endif()

# The content it read is the installed copy: a scene list changed there is the one it follows.
file(WRITE ${prefix}/share/stickbox/content/scenes/scenes.json "{\"scenes\": [\"demo.json\"]}")
run(IN ${WORK}/elsewhere COMMAND ${headless} --dump ${WORK}/demo.json)
file(READ ${WORK}/demo.json dump)
string(JSON scene GET "${dump}" scene)
if(NOT scene STREQUAL "demo")
  fail("the installed game did not read its installed content (it started in \"${scene}\")")
endif()
