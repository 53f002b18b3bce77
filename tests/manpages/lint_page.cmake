# Runs both manual-page checkers on one page and fails on anything they print: groff with all
# warnings on, and mandoc's lint down to warnings. Either one missing is a failure, not a skip.
#   cmake -DGROFF=<groff> -DMANDOC=<mandoc> -DPAGE=<page.1> -P lint_page.cmake
foreach(var GROFF MANDOC PAGE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "lint_page.cmake: ${var} not given")
  endif()
endforeach()
foreach(tool GROFF MANDOC)
  if(NOT ${tool})
    string(TOLOWER ${tool} name)
    message(FATAL_ERROR "${name} not found; it is needed to check ${PAGE}")
  endif()
endforeach()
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
execute_process(
  COMMAND "${MANDOC}" -Tlint -W warning "${PAGE}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL "" OR NOT err STREQUAL "")
  message(FATAL_ERROR "mandoc -Tlint on ${PAGE}: status ${status}\n${out}${err}")
endif()
