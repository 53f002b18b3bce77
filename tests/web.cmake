# The page in a real browser: web/build makes it from these sources, headless Chromium converts
# with it, and every result is held against the programs built here. Registered only where
# emscripten, Chromium, chromedriver and Python's selenium are found. The page's own rules (the
# roman check, the fits and names) run in node, wherever node is found.
if(TARGET veldra AND TARGET oskant AND TARGET kovaconv)
  add_executable(make_document ${CMAKE_CURRENT_LIST_DIR}/web/make_document.cpp)
  target_link_libraries(make_document PRIVATE testsupport)
  find_program(KOVA_NODE node)
  if(KOVA_NODE)
    add_test(NAME web.Scripts
      COMMAND ${KOVA_NODE} --test ${CMAKE_CURRENT_LIST_DIR}/web/roman_check_test.js
        ${CMAKE_CURRENT_LIST_DIR}/web/guide_test.js)
    set_tests_properties(web.Scripts PROPERTIES ENVIRONMENT
      "KOVA_VELDRA=$<TARGET_FILE:veldra>;KOVA_KOVACONV=$<TARGET_FILE:kovaconv>;KOVA_MAKE_DOCUMENT=$<TARGET_FILE:make_document>;KOVA_SOURCE=${PROJECT_SOURCE_DIR};KOVA_MANPAGES=${PROJECT_BINARY_DIR}/man")
  else()
    message(STATUS "The page's script tests are not registered: node not found (Debian: nodejs)")
  endif()
endif()

set(web_missing "")
find_program(KOVA_EMCC emcc)
find_program(KOVA_CHROMIUM NAMES chromium chromium-browser)
find_program(KOVA_CHROMEDRIVER chromedriver)
foreach(tool KOVA_EMCC KOVA_CHROMIUM KOVA_CHROMEDRIVER)
  if(NOT ${tool})
    string(REPLACE "KOVA_" "" shown ${tool})
    string(TOLOWER ${shown} shown)
    list(APPEND web_missing ${shown})
  endif()
endforeach()
# Debian's python3-selenium is for the system's python3, which may not be the first on PATH.
set(web_python "")
find_program(web_path_python python3)
foreach(python IN ITEMS ${web_path_python} /usr/bin/python3)
  if(NOT web_python AND EXISTS "${python}")
    execute_process(COMMAND ${python} -c "import selenium" RESULT_VARIABLE status
                    OUTPUT_QUIET ERROR_QUIET)
    if(status EQUAL 0)
      set(web_python ${python})
    endif()
  endif()
endforeach()
if(NOT web_python)
  list(APPEND web_missing "python3 with selenium")
endif()

if(KOVA_SANITIZE)
  message(STATUS "The page's browser tests run in the build without sanitizers only")
elseif(web_missing)
  list(JOIN web_missing ", " web_missing)
  message(STATUS "The page's browser tests are not registered: ${web_missing} not found "
                 "(Debian: emscripten chromium chromium-driver python3-selenium)")
elseif(TARGET veldra AND TARGET oskant AND TARGET kovaconv)
  set(web_dir ${CMAKE_CURRENT_BINARY_DIR}/web)
  add_test(NAME web.build COMMAND ${PROJECT_SOURCE_DIR}/web/build ${web_dir})
  set_tests_properties(web.build PROPERTIES FIXTURES_SETUP web_site TIMEOUT 900)
  foreach(part Site Interface FileUrl Controls Desktop Phone Font Large)
    add_test(NAME web.${part}
      COMMAND ${web_python} ${CMAKE_CURRENT_LIST_DIR}/web/page_test.py
        --site ${web_dir}/site --out ${web_dir}/test-output
        --veldra $<TARGET_FILE:veldra> --oskant $<TARGET_FILE:oskant>
        --kovaconv $<TARGET_FILE:kovaconv> --make-document $<TARGET_FILE:make_document>
        --samples ${PROJECT_SOURCE_DIR}/samples
        --chromium ${KOVA_CHROMIUM} --chromedriver ${KOVA_CHROMEDRIVER}
        ${part}Test)
    set_tests_properties(web.${part} PROPERTIES FIXTURES_REQUIRED web_site TIMEOUT 900)
  endforeach()
endif()
