# Every library from outside the project, found here once for the desktop build (the root
# CMakeLists.txt), the browser's (web/) and the fuzzers' (tests/fuzz/). The layers, tools, tests
# and benchmarks link the targets below and look nothing up themselves.
#
#   Quadrop::glm     the vector math (header-only)
#   Quadrop::stb     stb_image, and on the desktop stb_image_write too
#   Quadrop::xxhash  the hash of the frame digests
#   Quadrop::opengl  OpenGL 3.3 core through libepoxy on the desktop, WebGL 2 in the browser
# and, on the desktop only, the packages' own targets: SDL2::SDL2, SDL2_ttf::SDL2_ttf,
# Fontconfig::Fontconfig, Freetype::Freetype, X11::X11 and X11::Xi; with BUILD_TESTING,
# GTest::gtest, GTest::gtest_main and benchmark::benchmark_main.
foreach(name glm stb xxhash opengl)
  add_library(Quadrop::${name} INTERFACE IMPORTED)
endforeach()

if(EMSCRIPTEN)
  # The header-only libraries come from a staging folder of Debian's headers; xxHash is inlined
  # there, and stb_image's code is compiled here, as emscripten cannot link Debian's libstb.
  include(${CMAKE_CURRENT_LIST_DIR}/../web/staged_headers.cmake)
  add_library(quadrop_stb_image STATIC ${CMAKE_CURRENT_LIST_DIR}/../web/stb_image.cpp)
  target_link_libraries(quadrop_stb_image PUBLIC quadrop_staged_headers)
  target_link_libraries(Quadrop::glm INTERFACE quadrop_staged_headers)
  target_link_libraries(Quadrop::stb INTERFACE quadrop_stb_image)
  target_link_libraries(Quadrop::xxhash INTERFACE quadrop_staged_headers)
  target_link_options(Quadrop::opengl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
  return()
endif()

find_package(glm REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(XXHASH REQUIRED IMPORTED_TARGET libxxhash)
target_link_libraries(Quadrop::glm INTERFACE glm::glm)
target_link_libraries(Quadrop::stb INTERFACE PkgConfig::STB)
target_link_libraries(Quadrop::xxhash INTERFACE PkgConfig::XXHASH)
target_link_libraries(Quadrop::opengl INTERFACE PkgConfig::EPOXY)

find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(Freetype REQUIRED)
find_package(X11 REQUIRED)

if(BUILD_TESTING)
  find_package(GTest REQUIRED)
  find_package(benchmark REQUIRED)
endif()
