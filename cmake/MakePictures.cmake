# Rasterises the menu's big pictures with the game itself, as its very first start would:
#   cmake -DGAME=<stickbox> -DOUT=<folder> -DWORK=<scratch folder> -P MakePictures.cmake
# The game keeps what it rasterised in its data folder's pictures/; those files go to OUT,
# which the game reads (never writes) when a start finds no picture of its own yet.
foreach(var GAME OUT WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "MakePictures.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# Two frames: the menu's first is drawn whole (a headless frame waits for its pictures), and the
# pictures are on the disk once the game has quit.
execute_process(COMMAND ${GAME} --headless --frames 2 --no-installed-pictures --data-dir ${WORK}/data
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the game could not rasterise the menu's pictures (exit ${code}):\n${out}${err}")
endif()
file(GLOB made ${WORK}/data/pictures/*.raster)
if(NOT made)
  message(FATAL_ERROR "the game's menu kept no picture in ${WORK}/data/pictures")
endif()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(COPY ${made} DESTINATION ${OUT})
file(REMOVE_RECURSE ${WORK})
