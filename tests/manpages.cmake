# Manual pages: neither groff nor mandoc has anything to say about any of them, each describes
# what its program's help lists; `cmake --install` puts the programs and the pages under the
# prefix.
set(manpage_dir ${PROJECT_BINARY_DIR}/man)  # the pages as the build made them
set(manpage_scripts ${CMAKE_CURRENT_SOURCE_DIR}/manpages)

find_program(GROFF_EXECUTABLE groff)
find_program(MANDOC_EXECUTABLE mandoc)
file(GLOB manpage_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1.in)
foreach(page_source IN LISTS manpage_sources)
  get_filename_component(page ${page_source} NAME_WE)
  set(page_file ${manpage_dir}/${page}.1)
  # Without groff or mandoc the script fails and says so.
  add_test(NAME manpage_lint_${page}
    COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF_EXECUTABLE} -DMANDOC=${MANDOC_EXECUTABLE}
            -DPAGE=${page_file} -P ${manpage_scripts}/lint_page.cmake)
endforeach()

foreach(program veldra oskant)
  if(TARGET ${program})
    add_test(NAME manpage_covers_help_${program}
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}>
              -DPAGE=${manpage_dir}/${program}.1 -P ${manpage_scripts}/page_covers_help.cmake)
  endif()
endforeach()

set(installed_programs "")
set(built_programs "")
foreach(program veldra oskant kovaconv)
  if(TARGET ${program})
    list(APPEND installed_programs ${program})
    list(APPEND built_programs $<TARGET_FILE:${program}>)
  endif()
endforeach()
if(installed_programs)
  string(REPLACE ";" "," installed_programs "${installed_programs}")
  string(REPLACE ";" "," built_programs "${built_programs}")
  add_test(NAME install_programs_and_pages
    COMMAND ${CMAKE_COMMAND}
            -DBUILD_DIR=${PROJECT_BINARY_DIR} -DCONFIG=$<CONFIG>
            -DROOT=${CMAKE_CURRENT_BINARY_DIR}/install-check-root
            -DBINDIR=${CMAKE_INSTALL_FULL_BINDIR} -DMANDIR=${CMAKE_INSTALL_FULL_MANDIR}
            -DPROGRAMS=${installed_programs} -DBUILT=${built_programs}
            -DPAGES=veldra.1,oskant.1 -DPAGE_SOURCES=${PROJECT_SOURCE_DIR}/man
            -P ${manpage_scripts}/install_check.cmake)
endif()
