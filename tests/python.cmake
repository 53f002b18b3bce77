# The Python package: pytest on it as the build puts it together (build/python), each test file
# a test of its own, against the programs built here. Registered where the module is built (a
# python3 with pybind11 and its headers) and that Python has pytest.
if(NOT TARGET _kova)
  message(STATUS "The Python package's tests are not registered: its module is not built")
  return()
endif()
execute_process(COMMAND ${Python_EXECUTABLE} -c "import pytest" RESULT_VARIABLE python_status
                OUTPUT_QUIET ERROR_QUIET)
if(NOT python_status EQUAL 0)
  message(STATUS "The Python package's tests are not registered: ${Python_EXECUTABLE} has no "
                 "pytest (Debian: python3-pytest)")
  return()
endif()

if(NOT TARGET make_document)
  add_executable(make_document ${CMAKE_CURRENT_LIST_DIR}/web/make_document.cpp)
  target_link_libraries(make_document PRIVATE testsupport)
endif()

# Under the sanitizers the module needs their runtimes loaded before the interpreter's own
# libraries; the interpreter's memory left at its exit is no leak of the module's.
set(python_sanitizers "")
if(KOVA_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(STATUS "The Python package's tests run under the sanitizers with g++ only")
    return()
  endif()
  foreach(runtime libasan.so libubsan.so)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND python_sanitizers ${path})
  endforeach()
  list(JOIN python_sanitizers ":" python_sanitizers)
  set(python_sanitizers LD_PRELOAD=${python_sanitizers} ASAN_OPTIONS=detect_leaks=0:abort_on_error=1)
endif()

set(python_tests_env
  ${python_sanitizers}
  PYTHONPATH=${KOVA_PYTHON_PACKAGE_DIR}/..
  PYTHONDONTWRITEBYTECODE=1
  KOVA_SOURCE_DIR=${PROJECT_SOURCE_DIR}
  KOVA_KOVACONV=$<TARGET_FILE:kovaconv>
  KOVA_VELDRA=$<TARGET_FILE:veldra>
  KOVA_OSKANT=$<TARGET_FILE:oskant>
  KOVA_MAKE_DOCUMENT=$<TARGET_FILE:make_document>)
file(GLOB python_test_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/python/test_*.py)
foreach(file ${python_test_files})
  get_filename_component(part ${file} NAME_WE)
  string(REPLACE "test_" "" part ${part})
  add_test(NAME python.${part}
    COMMAND ${Python_EXECUTABLE} -m pytest -q -p no:cacheprovider ${file})
  set_tests_properties(python.${part} PROPERTIES ENVIRONMENT "${python_tests_env}" TIMEOUT 600)
endforeach()
