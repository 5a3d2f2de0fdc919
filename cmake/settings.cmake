# The project's settings, the same for the desktop build (the root CMakeLists.txt) and the
# browser's (web/CMakeLists.txt): the language, and the warnings every target of ours compiles
# with.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Warnings are fatal in the project's own builds (the Makefile turns this on); a packager's
# newer compiler may warn where ours does not, and that should not stop the build.
option(QUADROP_WERROR "Treat compiler warnings in Quadrop's code as errors" OFF)

set(QUADROP_WARNINGS -Wall -Wextra)
if(QUADROP_WERROR)
  list(APPEND QUADROP_WARNINGS -Werror)
endif()

# Gives every target that compiles code, in `dir` and the folders below it, the project's
# warnings. Called once, after all targets are defined, so that no target is left out.
function(quadrop_apply_warnings dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_compile_options(${target} PRIVATE ${QUADROP_WARNINGS})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    quadrop_apply_warnings(${subdir})
  endforeach()
endfunction()

# AddressSanitizer and UndefinedBehaviorSanitizer on every target of the directory and those
# below it, stopping at the first finding: the desktop build's QUADROP_SANITIZE and the fuzzers.
macro(quadrop_use_sanitizers)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -O1)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
endmacro()

# The version the programs report with --version, as the project names it (project() in the root
# CMakeLists.txt). The Debian changelog and the AppStream metadata take it too (cmake/install.cmake).
add_library(quadrop_version INTERFACE)
target_compile_definitions(quadrop_version INTERFACE QUADROP_VERSION="${PROJECT_VERSION}")
