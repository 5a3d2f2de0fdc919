# What `cmake --install` (and `make install PREFIX=...`, and the Debian package) puts on the
# machine: the game and the simulator, their manual pages, the desktop entry, icons, AppStream
# metadata, the copyright notice and the changelog. The game needs no other files at run time.
include(GNUInstallDirs)

set(QUADROP_APP_ID org.example.norvik.Quadrop)

# The programs go where Debian puts games: <prefix>/games (/usr/games from the package), which
# Debian's PATH holds.
set(QUADROP_INSTALL_GAMESDIR games CACHE STRING "Where the programs are installed, under the prefix")
if(TARGET quadrop)
  install(TARGETS quadrop RUNTIME DESTINATION ${QUADROP_INSTALL_GAMESDIR})
endif()
install(TARGETS quadrop-sim RUNTIME DESTINATION ${QUADROP_INSTALL_GAMESDIR})
install(FILES data/${QUADROP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The AppStream metadata, whose newest release takes the project's version.
configure_file(data/${QUADROP_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/data/${QUADROP_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/${QUADROP_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES assets/icons/quadrop-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${QUADROP_APP_ID}.png)
endforeach()
install(FILES data/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quadrop)

# The manual pages, compressed as Debian installs them (-n: no name or time in the header, so
# the same page always gives the same file).
find_program(GZIP gzip REQUIRED)
set(QUADROP_MAN_PAGES quadrop.6 quadrop-sim.6)
set(compressed_pages)
foreach(page IN LISTS QUADROP_MAN_PAGES)
  set(compressed ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/man/${page} ${CMAKE_BINARY_DIR}/man/${page}
    COMMAND ${GZIP} -9 -n -f ${CMAKE_BINARY_DIR}/man/${page}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${page}
    VERBATIM)
  list(APPEND compressed_pages ${compressed})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${compressed_pages})
install(FILES ${compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The changelog in Debian's format, compressed the same way: data/changelog.Debian.in, whose
# newest entry takes the project's version.
configure_file(data/changelog.Debian.in ${CMAKE_BINARY_DIR}/changelog/changelog.Debian @ONLY)
set(changelog ${CMAKE_BINARY_DIR}/doc/changelog.Debian)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/changelog/changelog.Debian ${changelog}
  COMMAND ${GZIP} -9 -n -f ${changelog}
  DEPENDS ${CMAKE_BINARY_DIR}/changelog/changelog.Debian
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quadrop)
