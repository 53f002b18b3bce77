# Run by cpack once the project is installed into its staging directory, before the package is
# made. A Debian package holds its manual pages gzipped, at the highest level and without the
# file's name and time in the header, so that the same page always gives the same bytes. Other
# generators, the source tarball among them, take the tree as it is.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
find_program(gzip_program gzip REQUIRED)
file(GLOB_RECURSE pages LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*/share/man/*")
foreach(page IN LISTS pages)
  if(page MATCHES "/man[1-9]/[^/]+\\.[1-9]$")
    execute_process(COMMAND "${gzip_program}" -9nf "${page}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "gzip ${page}: status ${status}")
    endif()
  endif()
endforeach()
