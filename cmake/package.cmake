# `make package` (cpack in the build directory): a Debian package of what cmake/install.cmake
# installs (its changelog included), build-package/quadrop_<version>_<arch>.deb, its library
# dependencies found by dpkg-shlibdeps. The Makefile builds it with Debian's hardening flags and
# checks it with lintian (scripts/lint-package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quadrop)
set(CPACK_PACKAGE_VENDOR Norvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Norvik <quadrop@norvik.example.org>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://norvik.example.org)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libepoxy and SDL open the OpenGL and EGL libraries at run time, where dpkg-shlibdeps cannot
# see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
# Tahoma, Arial and Courier New, the fonts the side panel is drawn for.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "falling-block puzzle in a well that tilts and turns
Pieces of four blocks fall down a well ten cells wide and eighteen deep.
Shift, turn and drop them with the arrow keys or a gamepad; full rows flash,
fade and collapse for points, and every ten rows the pieces fall faster.
.
The well is drawn in 3D with OpenGL, and every few seconds it tilts about its
horizontal axis or turns in the screen plane, often upside down, while play
goes on. The texts of the game are Polish.
.
The package also holds quadrop-sim, which runs the game headless on a virtual
clock from a script, for replays and bug reports.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
