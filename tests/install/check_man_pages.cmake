# cmake -DMAN=... -DGROFF=... -DVERSION=... -DPAGES=a.6;b.6 -P check_man_pages.cmake
# Renders each manual page as man(1) shows it and as groff checks it, and fails on any warning.
foreach(page IN LISTS PAGES)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 LC_ALL=C.UTF-8 MAN_KEEP_STDERR=1
            "${MAN}" --warnings -l -P cat "${page}"
    RESULT_VARIABLE result OUTPUT_VARIABLE shown ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man -l ${page} (status ${result}):\n${warnings}")
  endif()
  foreach(section NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" "SEE ALSO")
    if(NOT shown MATCHES "\n${section}\n")
      message(FATAL_ERROR "${page} has no ${section} section")
    endif()
  endforeach()
  execute_process(COMMAND "${GROFF}" -man -Tutf8 -ww -z "${page}"
    RESULT_VARIABLE result ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff -ww ${page} (status ${result}):\n${warnings}")
  endif()
  # The footer names the version; it must be the one being built.
  file(STRINGS "${page}" title REGEX "^\\.TH ")
  if(NOT title MATCHES "\"Quadrop ${VERSION}\"")
    message(FATAL_ERROR "${page}: ${title} does not name Quadrop ${VERSION}")
  endif()
endforeach()
