# Fails when a source file under SRC includes by a relative path ("../x.h" or "./x.h"), the
# one way round the per-folder include roots (see src/README.md).
file(GLOB_RECURSE files "${SRC}/*.h" "${SRC}/*.cpp" "${SRC}/*.h.in")
set(bad "")
foreach(f ${files})
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]\\.")
  foreach(l ${lines})
    file(RELATIVE_PATH rel "${SRC}" "${f}")
    string(APPEND bad "  src/${rel}: ${l}\n")
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "relative includes reach past the folder's include roots:\n${bad}")
endif()
