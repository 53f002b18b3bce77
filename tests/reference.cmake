# The programs held against their plain references (tests/reference/), in-process.
if(TARGET reference AND TARGET roundtripsupport)
  add_executable(reference_tests ${CMAKE_CURRENT_LIST_DIR}/reference_veldra_test.cpp)
  target_link_libraries(reference_tests PRIVATE reference roundtripsupport GTest::gtest_main)
  gtest_discover_tests(reference_tests DISCOVERY_TIMEOUT 60)
endif()
