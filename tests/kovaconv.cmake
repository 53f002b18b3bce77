# kovaconv: conversion cores in-process, the program itself through run_program, and the
# iconv command as the reference for everything that is no gaiji.
find_program(KOVACONV_ICONV_COMMAND iconv REQUIRED)

add_executable(kovaconv_tests
  kovaconv_cp932_table_test.cpp
  kovaconv_gaiji_test.cpp
  kovaconv_guess_test.cpp
  kovaconv_iconv_test.cpp
  kovaconv_reverse_test.cpp
  kovaconv_errors_test.cpp
  kovaconv_program_test.cpp
  kovaconv_safe_output_test.cpp
  kovaconv_reference_test.cpp
)
target_link_libraries(kovaconv_tests PRIVATE kovaconvsystem kovaconvreference testsupport
  GTest::gtest_main)
target_compile_definitions(kovaconv_tests PRIVATE
  KOVACONV_PATH="$<TARGET_FILE:kovaconv>"
  ICONV_COMMAND="${KOVACONV_ICONV_COMMAND}"
  KOVACONV_DUMP_PATH="${CMAKE_CURRENT_SOURCE_DIR}/data/kovaconv_gaiji.dump"
  KOVACONV_PAGE_PATH="${PROJECT_BINARY_DIR}/man/kovaconv.1"
  KOVACONV_PROSE_PATH="${CMAKE_CURRENT_SOURCE_DIR}/data/korean_prose.txt")
add_dependencies(kovaconv_tests kovaconv)
gtest_discover_tests(kovaconv_tests)
