# oskant's tests: in-process tests of the parser, the gaiji tables and the core, and end-to-end
# tests of the built program.
add_executable(oskant_tests
  oskant_parser_test.cpp
  oskant_tables_test.cpp
  oskant_core_test.cpp
  oskant_cli_test.cpp
  oskant_shortcuts_test.cpp
)
target_link_libraries(oskant_tests PRIVATE oskantcore testsupport GTest::gtest_main)
target_compile_definitions(oskant_tests PRIVATE OSKANT_PATH="$<TARGET_FILE:oskant>")
add_dependencies(oskant_tests oskant)
gtest_discover_tests(oskant_tests TEST_PREFIX "oskant.")
