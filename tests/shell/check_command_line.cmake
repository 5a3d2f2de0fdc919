# cmake -DPROGRAM=... -DNAME=... -DVERSION=... -P check_command_line.cmake
# Runs the program with no display (and standard input closed) for --help, --version and a bad
# option, and checks each answer's exit status and which stream it went to.
function(expect args status out_regex err_regex)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY "${PROGRAM}" ${args}
    INPUT_FILE /dev/null
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
  if(NOT result STREQUAL "${status}")
    message(FATAL_ERROR "${NAME} ${args}: status ${result}, expected ${status}\nout:\n${out}\nerr:\n${err}")
  endif()
  if(NOT out MATCHES "${out_regex}")
    message(FATAL_ERROR "${NAME} ${args}: standard output does not match ${out_regex}:\n${out}")
  endif()
  if(NOT err MATCHES "${err_regex}")
    message(FATAL_ERROR "${NAME} ${args}: standard error does not match ${err_regex}:\n${err}")
  endif()
endfunction()

string(REPLACE "." "\\." version_regex "${VERSION}")
expect("--help" 0 "^usage: ${NAME} .*\n$" "^$")
expect("-h" 0 "^usage: ${NAME} " "^$")
expect("--version" 0 "^${NAME} ${version_regex}\n$" "^$")
expect("--no-such-option" 2 "^$" "^${NAME}: unknown option --no-such-option\nusage: ${NAME} ")
expect("--seed;x" 2 "^$" "^${NAME}: bad --seed x [^\n]*\nusage: ${NAME} ")
