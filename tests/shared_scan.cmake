# Both filters on helper threads against the same runs on one thread, in-process.
if(TARGET fuzzentries)
  add_executable(shared_scan_tests ${CMAKE_CURRENT_LIST_DIR}/shared_scan_test.cpp)
  target_link_libraries(shared_scan_tests PRIVATE fuzzentries GTest::gtest_main)
  gtest_discover_tests(shared_scan_tests)
endif()
