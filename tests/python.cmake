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

set(python_tests_env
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
