# Checks that the files of assets/ are exactly what the picture generator draws now.
#   cmake -DGENERATOR=<quadrop-make-pictures> -DASSETS=<assets folder> -DFRESH=<temp folder>
#         -P check_assets.cmake
file(REMOVE_RECURSE "${FRESH}")
execute_process(COMMAND "${GENERATOR}" "${FRESH}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the picture generator failed (${result})")
endif()

file(GLOB fresh RELATIVE "${FRESH}" "${FRESH}/*.png" "${FRESH}/icons/*.png")
file(GLOB committed RELATIVE "${ASSETS}" "${ASSETS}/*.png" "${ASSETS}/icons/*.png")
list(SORT fresh)
list(SORT committed)
if(NOT fresh STREQUAL committed)
  message(FATAL_ERROR "assets/ holds ${committed}\nthe generator draws ${fresh}")
endif()

set(stale "")
foreach(name IN LISTS fresh)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${FRESH}/${name}" "${ASSETS}/${name}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND stale "${name}")
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "these pictures in assets/ differ from what the generator draws now: "
                      "${stale}\nRedraw them with `cmake --build <build> --target pictures`, look "
                      "at them, and commit them.")
endif()
list(LENGTH fresh count)
message(STATUS "all ${count} pictures in assets/ are what the generator draws")
