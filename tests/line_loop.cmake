# Both filters' line loops against their plain references on whole documents, in-process.
if(TARGET fuzzentries)
  add_executable(line_loop_tests ${CMAKE_CURRENT_LIST_DIR}/line_loop_test.cpp)
  target_link_libraries(line_loop_tests PRIVATE fuzzentries GTest::gtest_main)
  gtest_discover_tests(line_loop_tests)
endif()
