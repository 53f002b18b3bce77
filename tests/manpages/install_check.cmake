# Installs the build tree into a scratch DESTDIR and checks that the programs and their manual
# pages land under the prefix, that each installed program answers --version as the one in the
# build tree does, and that its installed page is the one the build made, headed with that same
# name and edition.
#   cmake -DBUILD_DIR=... -DCONFIG=... -DROOT=<scratch dir> -DBINDIR=<full bindir>
#         -DMANDIR=<full mandir> -DPROGRAMS=<names> -DBUILT=<their executables in the build>
#         -DPAGES=<names> -DPAGE_SOURCES=<dir> -P install_check.cmake
foreach(var BUILD_DIR ROOT BINDIR MANDIR PROGRAMS BUILT PAGE_SOURCES)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "install_check.cmake: ${var} not given")
  endif()
endforeach()
string(REPLACE "," ";" PROGRAMS "${PROGRAMS}")
string(REPLACE "," ";" BUILT "${BUILT}")
string(REPLACE "," ";" PAGES "${PAGES}")

file(REMOVE_RECURSE "${ROOT}")
set(config_args "")
if(CONFIG)
  set(config_args --config "${CONFIG}")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${ROOT}" "${CMAKE_COMMAND}" --install "${BUILD_DIR}"
          ${config_args}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${out}${err}")
endif()

set(problems "")
foreach(program built IN ZIP_LISTS PROGRAMS BUILT)
  set(file "${ROOT}${BINDIR}/${program}")
  if(NOT EXISTS "${file}")
    list(APPEND problems "no ${BINDIR}/${program}")
    continue()
  endif()
  execute_process(COMMAND "${built}" --version OUTPUT_VARIABLE expected ERROR_QUIET)
  execute_process(COMMAND "${file}" --version
    RESULT_VARIABLE status OUTPUT_VARIABLE version ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT version MATCHES "^${program} [^\n]+\n$"
     OR NOT version STREQUAL expected)
    list(APPEND problems
         "installed ${program} --version: status ${status}, \"${version}\"; built: \"${expected}\"")
  endif()
  set(page "${ROOT}${MANDIR}/man1/${program}.1")
  if(EXISTS "${page}")
    string(STRIP "${version}" version)
    file(STRINGS "${page}" heading LIMIT_COUNT 1)
    if(NOT heading MATCHES "^\\.TH [A-Z]+ 1 [0-9-]+ \"${version}\" ")
      list(APPEND problems "${MANDIR}/man1/${program}.1 is headed \"${heading}\", not \"${version}\"")
    endif()
  endif()
endforeach()
# The pages named here, and the page of every source in the tree, must be installed as the
# build made them.
file(GLOB sources RELATIVE "${PAGE_SOURCES}" "${PAGE_SOURCES}/*.1.in")
list(TRANSFORM sources REPLACE "\\.in$" "")
list(APPEND PAGES ${sources})
list(REMOVE_DUPLICATES PAGES)
foreach(page IN LISTS PAGES)
  set(installed "${ROOT}${MANDIR}/man1/${page}")
  if(NOT EXISTS "${installed}")
    list(APPEND problems "no ${MANDIR}/man1/${page}")
    continue()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${installed}"
                          "${BUILD_DIR}/man/${page}" RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND problems "${MANDIR}/man1/${page} is not the build's man/${page}")
  endif()
endforeach()
if(problems)
  string(REPLACE ";" "\n  " problems "${problems}")
  message(FATAL_ERROR "under DESTDIR ${ROOT}:\n  ${problems}")
endif()
file(REMOVE_RECURSE "${ROOT}")
