# What `cmake --install` (and `make install PREFIX=...`) puts on the machine: the game, its
# desktop entry, its icons and its AppStream metadata. The game needs no other files at run time.
include(GNUInstallDirs)

set(QUADROP_APP_ID org.example.norvik.Quadrop)

if(TARGET quadrop)
  install(TARGETS quadrop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES data/${QUADROP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${QUADROP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES assets/icons/quadrop-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${QUADROP_APP_ID}.png)
endforeach()
