# The header-only Debian libraries the browser build may use, each linked into one staging
# folder: emcc must not see /usr/include as a whole, whose system headers are the desktop's.
# xxHash is used inline (XXH_INLINE_ALL), so no library is linked.
set(QUADROP_STAGED_INCLUDE ${CMAKE_BINARY_DIR}/staged-include)
set(staged_headers
    glm=/usr/include/glm
    stb_image.h=/usr/include/stb/stb_image.h
    stb_image_write.h=/usr/include/stb/stb_image_write.h
    stb_truetype.h=/usr/include/stb/stb_truetype.h
    xxhash.h=/usr/include/xxhash.h)
file(MAKE_DIRECTORY ${QUADROP_STAGED_INCLUDE})
foreach(entry IN LISTS staged_headers)
  string(REPLACE "=" ";" pair ${entry})
  list(GET pair 0 name)
  list(GET pair 1 target)
  if(NOT EXISTS ${target})
    message(FATAL_ERROR "${target} is missing: run scripts/install-deps (libglm-dev, libstb-dev, "
                        "libxxhash-dev)")
  endif()
  file(CREATE_LINK ${target} ${QUADROP_STAGED_INCLUDE}/${name} SYMBOLIC)
endforeach()

add_library(quadrop_staged_headers INTERFACE)
target_include_directories(quadrop_staged_headers SYSTEM INTERFACE ${QUADROP_STAGED_INCLUDE})
target_compile_definitions(quadrop_staged_headers INTERFACE XXH_INLINE_ALL)
