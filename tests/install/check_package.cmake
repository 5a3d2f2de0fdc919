# cmake -DBUILD=... -DWORK=... -DAPP_ID=... -DVERSION=... -DWITH_BINARY=0|1 -DLINT=... \
#       -P check_package.cmake
# Builds the Debian package from the build tree into WORK, unpacks it into a scratch root and
# checks what it holds and what its control fields say, its changelog, and that LINT (lintian,
# through scripts/lint-package) finds no error in it.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${result}):\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
run(cpack -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${WORK}")
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(deb "${WORK}/quadrop_${VERSION}_${arch}.deb")
if(NOT EXISTS "${deb}")
  message(FATAL_ERROR "no ${deb}")
endif()

set(root "${WORK}/root")
run(dpkg-deb -x "${deb}" "${root}")
set(expected
  usr/games/quadrop-sim
  usr/share/applications/${APP_ID}.desktop
  usr/share/metainfo/${APP_ID}.metainfo.xml
  usr/share/man/man6/quadrop.6.gz
  usr/share/man/man6/quadrop-sim.6.gz
  usr/share/doc/quadrop/copyright
  usr/share/doc/quadrop/changelog.Debian.gz)
foreach(size 16 32 48 64 128 256)
  list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
set(programs quadrop-sim)
if(WITH_BINARY)
  list(APPEND expected usr/games/quadrop)
  list(APPEND programs quadrop)
endif()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${root}/${file}")
    message(FATAL_ERROR "not in the package: ${file}")
  endif()
endforeach()

# The packaged programs run (no display needed to answer --version).
foreach(program IN LISTS programs)
  run(${CMAKE_COMMAND} -E env --unset=DISPLAY "${root}/usr/games/${program}" --version)
  if(NOT out STREQUAL "${program} ${VERSION}\n")
    message(FATAL_ERROR "packaged ${program} --version said: ${out}")
  endif()
endforeach()

function(expect_field field regex)
  run(dpkg-deb -f "${deb}" ${field})
  if(NOT out MATCHES "${regex}")
    message(FATAL_ERROR "${field}: '${out}' does not match ${regex}")
  endif()
endfunction()
expect_field(Package "^quadrop\n$")
expect_field(Version "^${VERSION}\n$")
expect_field(Architecture "^${arch}\n$")
expect_field(Section "^games\n$")
expect_field(Maintainer "^[^\n<]+ <[^@>]+@[^>]+>\n$")
expect_field(Homepage "^https://")
expect_field(Description "^[^\n]+\n .+")
expect_field(Recommends "fonts-wine.*fonts-liberation2|fonts-liberation2.*fonts-wine")
expect_field(Depends "libc6")
if(WITH_BINARY)
  expect_field(Depends "libsdl2-2\\.0-0")
endif()
# The changelog as Debian reads it: its newest entry is this version's, and its date and
# signature are well formed (dpkg-parsechangelog warns otherwise). Compressed reproducibly: no
# name and no time in the gzip header.
set(changelog "${root}/usr/share/doc/quadrop/changelog.Debian.gz")
file(READ "${changelog}" header LIMIT 8 HEX)
if(NOT header MATCHES "^1f8b08")
  message(FATAL_ERROR "the changelog is not gzip-compressed: ${header}")
endif()
string(SUBSTRING "${header}" 6 2 flags)
string(SUBSTRING "${header}" 8 8 mtime)
math(EXPR name_flag "0x${flags} & 0x08")
if(NOT name_flag EQUAL 0 OR NOT mtime STREQUAL "00000000")
  message(FATAL_ERROR "the changelog's gzip header holds a name or a time (flags ${flags}, "
                      "time ${mtime}): compress it with gzip -n")
endif()
run(gzip -dc "${changelog}")
file(WRITE "${WORK}/changelog" "${out}")
execute_process(COMMAND dpkg-parsechangelog -l "${WORK}/changelog" -S Version
                RESULT_VARIABLE result OUTPUT_VARIABLE version ERROR_VARIABLE warnings)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "" OR NOT version STREQUAL "${VERSION}\n")
  message(FATAL_ERROR "the changelog's newest entry is not ${VERSION} in Debian's format: "
                      "'${version}' ${warnings}")
endif()

run("${LINT}" "${deb}")
message(STATUS "packaged and complete: ${deb}")
