# The layers of src/, from the bottom: core <- game, render <- script <- shell, sim (script
# holds what the simulator and the game window share of the script language). A layer's headers are
# seen only through a folder that holds a link to that layer alone, and only targets that link
# the layer get that folder: code that reaches up or sideways does not even compile.

# Each layer and the layers below it that it may use; tests/layers/check-includes reads this
# table too.
set(QUADROP_LAYER_TABLE
  "core:"
  "game:core"
  "render:core"
  "script:core,game"
  "shell:core,game,render,script"
  "sim:core,game,render,script"
)

# The repository's root, whichever project includes this: the desktop's, or the browser's (web/).
get_filename_component(QUADROP_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

function(quadrop_layer target layer)
  set(dir ${CMAKE_BINARY_DIR}/layers/${layer})
  if(NOT EXISTS ${dir}/${layer})
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${QUADROP_ROOT}/src/${layer} ${dir}/${layer} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${dir})
endfunction()
