# Builds the browser page with its own preset (build/web), for the browser tests that follow.
# The web libraries are built once into .cache/deps and kept; a current page builds nothing.
foreach(step "--preset;web" "--build;--preset;web")
  execute_process(COMMAND ${CMAKE_COMMAND} ${step} WORKING_DIRECTORY "${SOURCE}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cmake ${step} failed in ${SOURCE} (see above)")
  endif()
endforeach()
