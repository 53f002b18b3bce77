# oskant against its plain reference (tests/reference), in-process.
if(TARGET oskantcore AND TARGET veldracore)
  add_executable(reference_oskant_tests reference_oskant_test.cpp)
  target_link_libraries(reference_oskant_tests PRIVATE fuzzentries GTest::gtest_main)
  target_compile_definitions(reference_oskant_tests PRIVATE
    FUZZ_CORPUS_DIR="${PROJECT_SOURCE_DIR}/fuzz/corpus")
  gtest_discover_tests(reference_oskant_tests)
endif()
