# veldra's tests: in-process tests of the core and end-to-end tests of the built program.
add_executable(veldra_tests
  ${CMAKE_CURRENT_LIST_DIR}/veldra_unit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/veldra_cli_test.cpp)
target_link_libraries(veldra_tests PRIVATE veldracore testsupport GTest::gtest_main)
target_compile_definitions(veldra_tests PRIVATE VELDRA_PATH="$<TARGET_FILE:veldra>")
add_dependencies(veldra_tests veldra)
gtest_discover_tests(veldra_tests TEST_PREFIX "veldra.")
