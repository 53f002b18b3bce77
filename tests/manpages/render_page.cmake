# Renders one manual page with groff, all warnings on, and fails on any diagnostic.
#   cmake -DGROFF=<groff> -DPAGE=<page.1> -P render_page.cmake
foreach(var GROFF PAGE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "render_page.cmake: ${var} not given")
  endif()
endforeach()
if(NOT GROFF)
  message(FATAL_ERROR "groff not found; it is needed to check ${PAGE}")
endif()
if(NOT EXISTS "${PAGE}")
  message(FATAL_ERROR "no page ${PAGE}")
endif()
execute_process(
  COMMAND "${GROFF}" -man -Tutf8 -ww -z "${PAGE}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "groff on ${PAGE}: status ${status}\n${err}")
endif()
