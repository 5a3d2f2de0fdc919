# The layers of src/, from the bottom: core <- game, render <- script <- shell, sim (script
# holds what the simulator and the game window share of the script language). A layer's headers are
# seen only through a folder that holds a link to that layer alone, and only targets that link
# the layer get that folder: code that reaches up or sideways does not even compile.
function(quadrop_layer target layer)
  set(dir ${CMAKE_BINARY_DIR}/layers/${layer})
  if(NOT EXISTS ${dir}/${layer})
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${layer} ${dir}/${layer} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${dir})
  target_compile_options(${target} PRIVATE ${QUADROP_WARNINGS})
endfunction()
