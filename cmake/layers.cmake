# The layers of src/, from the bottom: core <- game, render <- script <- shell, sim (script
# holds what the simulator and the game window share of the script language). A layer's headers are
# seen only through a folder that holds a link to that layer alone, and only targets that link
# the layer get that folder: code that reaches up or sideways does not even compile. And a link
# from a layer's target to a target of a layer it may not use stops the configure.
include_guard(GLOBAL)

# Each layer and the layers below it that it may use. The build reads it here (quadrop_layer and
# the check of every link below); tests/layers/check-includes reads it too.
set(QUADROP_LAYER_TABLE
  "core:"
  "game:core"
  "render:core"
  "script:core,game"
  "shell:core,game,render,script"
  "sim:core,game,render,script"
)
set_property(GLOBAL PROPERTY QUADROP_LAYER_TABLE "${QUADROP_LAYER_TABLE}")

# The repository's root, whichever project includes this: the desktop's, the browser's (web/) or
# the fuzzers' (tests/fuzz/).
get_filename_component(QUADROP_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set_property(GLOBAL PROPERTY QUADROP_ROOT "${QUADROP_ROOT}")

# The layers `layer` may use, from the table, into `out`; stops the configure for a layer the
# table does not name.
function(quadrop_layer_uses layer out)
  get_property(table GLOBAL PROPERTY QUADROP_LAYER_TABLE)
  foreach(entry IN LISTS table)
    string(FIND "${entry}" ":" colon)
    string(SUBSTRING "${entry}" 0 ${colon} name)
    if(name STREQUAL layer)
      math(EXPR after "${colon} + 1")
      string(SUBSTRING "${entry}" ${after} -1 uses)
      string(REPLACE "," ";" uses "${uses}")
      set(${out} "${uses}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "There is no layer \"${layer}\": cmake/layers.cmake names the layers; add "
                      "it to QUADROP_LAYER_TABLE there or name one of those.")
endfunction()

# The folder through which `layer`'s headers are included, into `out`.
function(quadrop_layer_folder layer out)
  quadrop_layer_uses(${layer} unused)
  get_property(root GLOBAL PROPERTY QUADROP_ROOT)
  set(dir ${CMAKE_BINARY_DIR}/layers/${layer})
  if(NOT EXISTS ${dir}/${layer})
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${root}/src/${layer} ${dir}/${layer} SYMBOLIC)
  endif()
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

# Puts `target` in `layer`: it and every target linking it include the layer's headers, and it
# may link only targets of its own layer and of the layers the table lets it use. Every library
# and program of src/ belongs to the layer of its folder.
function(quadrop_layer target layer)
  quadrop_layer_folder(${layer} dir)
  set_property(TARGET ${target} PROPERTY QUADROP_LAYER ${layer})
  target_include_directories(${target} PUBLIC ${dir})
endfunction()

# Lets code outside the layers (a fuzzer that compiles one of a layer's files without its
# library) include `layer`'s headers. It puts `target` in no layer.
function(quadrop_reach_layer target layer)
  quadrop_layer_folder(${layer} dir)
  target_include_directories(${target} PRIVATE ${dir})
endfunction()

# Stops the configure where a target of src/ is in no layer, or in another than its folder's, or
# links a target of a layer its own may not use. Run once every target of the project exists.
function(quadrop_check_layers dir)
  get_property(root GLOBAL PROPERTY QUADROP_ROOT)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(layer ${target} QUADROP_LAYER)
    file(RELATIVE_PATH relative ${root} ${source_dir})
    if(relative MATCHES "^src/([^/]+)")
      set(folder_layer ${CMAKE_MATCH_1})
      if(NOT layer)
        message(FATAL_ERROR "${target} (${relative}) is in no layer: call "
                            "quadrop_layer(${target} ${folder_layer}) after it is added.")
      elseif(NOT layer STREQUAL folder_layer)
        message(FATAL_ERROR "${target} (${relative}) is put in the layer ${layer}, but its "
                            "folder is of ${folder_layer}: call "
                            "quadrop_layer(${target} ${folder_layer}).")
      endif()
    endif()
    if(NOT layer)
      continue()
    endif()
    quadrop_layer_uses(${layer} uses)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    foreach(link IN LISTS links)
      if(NOT TARGET "${link}")
        continue()
      endif()
      get_target_property(link_layer ${link} QUADROP_LAYER)
      if(link_layer AND NOT link_layer STREQUAL layer AND NOT link_layer IN_LIST uses)
        string(REPLACE ";" ", " allowed "${uses}")
        if(allowed STREQUAL "")
          set(allowed "none")
        endif()
        message(FATAL_ERROR "${target} (layer ${layer}) links ${link} of the layer "
                            "${link_layer}, which ${layer} may not use (it may use: ${allowed}; "
                            "cmake/layers.cmake): move what it needs into a lower layer.")
      endif()
    endforeach()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    quadrop_check_layers(${subdir})
  endforeach()
endfunction()

# The check runs by itself once the project that includes this file has defined all its targets.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL quadrop_check_layers ${CMAKE_SOURCE_DIR})
