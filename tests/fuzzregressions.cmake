# Inputs that fuzzing found faults with (fuzz/regressions/), replayed through the entries of the
# fuzz targets, built here without the fuzzer's instrumentation.
add_executable(fuzz_regression_tests fuzz_regressions_test.cpp)
target_link_libraries(fuzz_regression_tests PRIVATE fuzzentries kovaconventry GTest::gtest_main)
target_compile_definitions(fuzz_regression_tests PRIVATE
  FUZZ_REGRESSIONS_DIR="${PROJECT_SOURCE_DIR}/fuzz/regressions")
gtest_discover_tests(fuzz_regression_tests)
