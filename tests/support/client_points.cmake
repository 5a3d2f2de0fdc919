# Writes client_points.h from client_points.json into OUTPUT_DIR, so that the C++ tests read the
# same points and rectangles as the browser tests.
function(quadrop_client_points json output_dir)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${json})
  file(READ ${json} table)
  set(body "")
  foreach(group points counters rects)
    string(JSON count LENGTH "${table}" ${group})
    math(EXPR last "${count} - 1")
    foreach(k RANGE ${last})
      string(JSON name MEMBER "${table}" ${group} ${k})
      # startButton -> kStartButton
      string(SUBSTRING ${name} 0 1 first)
      string(TOUPPER ${first} first)
      string(SUBSTRING ${name} 1 -1 rest)
      set(constant "k${first}${rest}")
      if(group STREQUAL "counters")
        string(JSON value GET "${table}" ${group} ${name})
        string(APPEND body "inline constexpr int ${constant} = ${value};\n")
      else()
        string(JSON length LENGTH "${table}" ${group} ${name})
        set(values "")
        math(EXPR end "${length} - 1")
        foreach(i RANGE ${end})
          string(JSON value GET "${table}" ${group} ${name} ${i})
          list(APPEND values ${value})
        endforeach()
        list(JOIN values ", " values)
        if(group STREQUAL "points")
          string(APPEND body "inline constexpr ClientPoint ${constant}{${values}};\n")
        else()
          string(APPEND body "inline constexpr ClientRect ${constant}{${values}};\n")
        endif()
      endif()
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT ${output_dir}/client_points.h CONTENT [=[
#pragma once
// Made by tests/support/client_points.cmake from client_points.json: edit the table, not this.

namespace quadrop::testing {

struct ClientPoint {
  int x;
  int y;
};
// [left, right) x [top, bottom)
struct ClientRect {
  int left;
  int top;
  int right;
  int bottom;
};

@body@
}  // namespace quadrop::testing
]=] @ONLY)
endfunction()
