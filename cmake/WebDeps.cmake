# The libraries the browser build links, compiled for WebAssembly by the project itself from the
# same Debian source releases the desktop links as packages (emscripten's own "ports" would
# download them from elsewhere). Each source archive comes through DebianSource.cmake, checked
# against its SHA-256; the built libraries are kept in one prefix under .cache/deps/ named after
# a key of everything that went into them (the archives, the flags, the compiler's version and
# this file), so a second configure, or a later clone with the same cache, builds nothing.
include(DebianSource)

set(STICKBOX_DEPS_DIR "${PROJECT_SOURCE_DIR}/.cache/deps" CACHE PATH
    "Where downloaded sources and the web build's libraries are kept")

# name|source package|file|sha256|folder inside the archive|cmake flags (space separated)
set(web_deps
  "SDL2|libsdl2|libsdl2_2.26.5+dfsg.orig.tar.gz|b3f2c822151804125d08db94c65852f711c2e5df2145a59da120748dc32eb9c3|SDL2-2.26.5|-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF"
  "freetype|freetype|freetype_2.12.1+dfsg.orig.tar.xz|7dedb6b9adf331559daea614a83b8de42a753e685ec8e1c4bdb4529eb880b0d1|freetype-2.12.1|-DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
  "SDL2_image|libsdl2-image|libsdl2-image_2.6.3+dfsg.orig.tar.gz|6ab05c624f6c7a5d2701e36d6b16079be8c6445fca29f6f0a85eb8e746b4b3d6|SDL2_image-2.6.3|-DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=ON -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF"
  "SDL2_mixer|libsdl2-mixer|libsdl2-mixer_2.6.2+dfsg.orig.tar.xz|648d9545a92a4839b5edecc775d54608516bc8963d609a8d2193df94518ca072|SDL2_mixer-2.6.2|-DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON"
  "SDL2_ttf|libsdl2-ttf|libsdl2-ttf_2.20.1+dfsg.orig.tar.xz|89a5712f569ef3444b3388561eaa3cfa2ddfe2551c3146efac774a88c2e2e8af|SDL2_ttf-2.20.1|-DBUILD_SHARED_LIBS=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF"
)

# stickbox_web_deps(PREFIX_VAR): builds what is missing and sets PREFIX_VAR to the prefix.
function(stickbox_web_deps out)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" --version OUTPUT_VARIABLE emcc_version ERROR_QUIET)
  string(REGEX MATCH "^[^\n]*" emcc_version "${emcc_version}")
  file(SHA256 "${CMAKE_CURRENT_FUNCTION_LIST_FILE}" recipe_hash)
  string(SHA256 key "${web_deps};${emcc_version};${recipe_hash}")
  string(SUBSTRING "${key}" 0 16 key)
  set(prefix "${STICKBOX_DEPS_DIR}/web-${key}")
  set(${out} "${prefix}" PARENT_SCOPE)
  if(EXISTS "${prefix}/.complete")
    return()
  endif()

  file(REMOVE_RECURSE "${prefix}")
  set(work "${CMAKE_BINARY_DIR}/web-deps")
  file(REMOVE_RECURSE "${work}")
  cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
  foreach(entry IN LISTS web_deps)
    string(REPLACE "|" ";" dep "${entry}")
    list(GET dep 0 name)
    list(GET dep 1 package)
    list(GET dep 2 archive)
    list(GET dep 3 sha256)
    list(GET dep 4 folder)
    list(GET dep 5 flags)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    stickbox_debian_source(PACKAGE ${package} FILE ${archive} SHA256 ${sha256} WHAT ${name}
                           DEST "${STICKBOX_DEPS_DIR}/${archive}")
    message(STATUS "Building ${name} for the web (once per cache: ${prefix})")
    file(ARCHIVE_EXTRACT INPUT "${STICKBOX_DEPS_DIR}/${archive}" DESTINATION "${work}/src")
    execute_process(
      COMMAND "${CMAKE_COMMAND}" -S "${work}/src/${folder}" -B "${work}/build/${name}"
              -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
              -DCMAKE_INSTALL_PREFIX=${prefix} -DCMAKE_PREFIX_PATH=${prefix}
              -DCMAKE_FIND_ROOT_PATH=${prefix} ${flags}
      OUTPUT_FILE "${work}/${name}-configure.log" ERROR_FILE "${work}/${name}-configure.log"
      RESULT_VARIABLE failed)
    if(NOT failed)
      execute_process(COMMAND "${CMAKE_COMMAND}" --build "${work}/build/${name}" --parallel ${cores}
                      OUTPUT_FILE "${work}/${name}-build.log" ERROR_FILE "${work}/${name}-build.log"
                      RESULT_VARIABLE failed)
    endif()
    if(NOT failed)
      execute_process(COMMAND "${CMAKE_COMMAND}" --install "${work}/build/${name}"
                      OUTPUT_FILE "${work}/${name}-install.log" ERROR_FILE "${work}/${name}-install.log"
                      RESULT_VARIABLE failed)
    endif()
    if(failed)
      message(FATAL_ERROR "Building ${name} for the web failed; its logs are in ${work}/")
    endif()
  endforeach()
  file(WRITE "${prefix}/.complete" "${web_deps}\n${emcc_version}\n")
  file(REMOVE_RECURSE "${work}")
endfunction()
