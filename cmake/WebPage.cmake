# The browser build's page: build/web/stickbox.html with its .js, .wasm and .data (the content
# with its play scripts, the packs that come with the game and the label font, packaged for the
# page's file system).
# Settings, saves and the kept pictures go to /persist, which the page keeps in the browser's
# storage (dist/web/shell.html mounts it before the game starts).
find_file(STICKBOX_WEB_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT STICKBOX_WEB_FONT)
  message(FATAL_ERROR "The web build packages the label font DejaVuSans.ttf from Debian's fonts-dejavu-core "
                      "(/usr/share/fonts/truetype/dejavu); install it, or set STICKBOX_WEB_FONT to the file.")
endif()

set_target_properties(stickbox PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")
set(web_shell "${PROJECT_SOURCE_DIR}/dist/web/shell.html")
target_link_options(stickbox PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=8388608
  -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
  # Debian emscripten's HTML minifier fails when it runs; the page is small anyway.
  -sMINIFY_HTML=0
  # Page helpers SDL's audio needs (dist/web/library.js says which and why).
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/dist/web/library.js"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[stickbox_page_helpers]"
  # The page's tests read the running scene through Module.ccall('stickbox_dump', ...).
  "-sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString]"
  "SHELL:--shell-file ${web_shell}"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/packs@/packs"
  "SHELL:--preload-file ${STICKBOX_WEB_FONT}@/fonts/DejaVuSans.ttf")
# The page is remade when what it packages changes.
file(GLOB_RECURSE web_packaged CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/* ${PROJECT_SOURCE_DIR}/packs/*)
set_property(TARGET stickbox APPEND PROPERTY LINK_DEPENDS ${web_shell} ${PROJECT_SOURCE_DIR}/dist/web/library.js ${web_packaged})
