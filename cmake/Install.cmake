# What `cmake --install` puts on a machine. On Linux, in the GNU directories under the prefix:
# the program, its manual page (made from --help by help2man), its bash completion, the README
# and the licence. On Windows: the executable beside the README, the licence and the notices of
# the runtime libraries linked into it.
include(GNUInstallDirs)

if(WIN32)
  install(TARGETS sensor-grid RUNTIME DESTINATION .)
  install(FILES README.md LICENSE DESTINATION .)
  install(FILES docs/third-party-notices-windows.txt DESTINATION . RENAME THIRD-PARTY-NOTICES.txt)
else()
  install(TARGETS sensor-grid RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES completion/sensor-grid.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME sensor-grid)
endif()

# The manual page needs the program to run, so a cross build has none.
if(SENSOR_GRID_MAN_PAGE AND NOT CMAKE_CROSSCOMPILING)
  find_program(HELP2MAN help2man)
  if(NOT HELP2MAN)
    message(FATAL_ERROR "help2man makes the manual page: install it (scripts/install-deps build) "
                        "or configure with -DSENSOR_GRID_MAN_PAGE=OFF")
  endif()
  set(SENSOR_GRID_MAN_PAGE_FILE ${PROJECT_BINARY_DIR}/man/sensor-grid.1)
  add_custom_command(
    OUTPUT ${SENSOR_GRID_MAN_PAGE_FILE}
    COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${HELP2MAN} -DPROGRAM=$<TARGET_FILE:sensor-grid>
            -DINCLUDE=${PROJECT_SOURCE_DIR}/man/sensor-grid.h2m -DOUTPUT=${SENSOR_GRID_MAN_PAGE_FILE}
            -P ${PROJECT_SOURCE_DIR}/cmake/GenerateManPage.cmake
    DEPENDS sensor-grid ${PROJECT_SOURCE_DIR}/man/sensor-grid.h2m
            ${PROJECT_SOURCE_DIR}/cmake/GenerateManPage.cmake
    COMMENT "Making the manual page sensor-grid(1) from sensor-grid --help")
  add_custom_target(man-page ALL DEPENDS ${SENSOR_GRID_MAN_PAGE_FILE})
  install(FILES ${SENSOR_GRID_MAN_PAGE_FILE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
