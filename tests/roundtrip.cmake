# veldra followed by oskant gives back what veldra read.
if(TARGET veldracore AND TARGET oskantcore)
  add_executable(roundtrip_tests roundtrip_test.cpp ambiguity_test.cpp filters_same_file_test.cpp)
  target_link_libraries(roundtrip_tests PRIVATE roundtripsupport GTest::gtest_main)
  target_compile_definitions(roundtrip_tests PRIVATE
    VELDRA_PATH="$<TARGET_FILE:veldra>" OSKANT_PATH="$<TARGET_FILE:oskant>"
    SAMPLE_PATH="${PROJECT_SOURCE_DIR}/samples/letter.kova")
  add_dependencies(roundtrip_tests veldra oskant)
  gtest_discover_tests(roundtrip_tests)
endif()

# Every allocation of a run failing in turn; a program of its own, since it replaces the global
# allocation functions.
if(TARGET veldracore AND TARGET oskantcore)
  add_executable(out_of_memory_tests out_of_memory_test.cpp)
  target_link_libraries(out_of_memory_tests PRIVATE veldracore oskantcore testsupport GTest::gtest_main)
  gtest_discover_tests(out_of_memory_tests)
endif()
