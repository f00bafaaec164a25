# Packages made with CPack from the install rules, carrying the project's version: a .deb
# for Debian 12 from a Linux build, a .zip of the executable from a Windows build. They land
# in build/<preset>/packages (`cpack` in the build directory, or scripts/package).
set(CPACK_PACKAGE_NAME sensor-grid)
set(CPACK_PACKAGE_VENDOR "The sensor-grid authors")
set(CPACK_PACKAGE_CONTACT "The sensor-grid authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "how many range-limited sensors a rectangular room needs, and where they stand")
# One paragraph, in lines short enough for a Debian control file.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A console tool for fitting out a rectangular room with range-limited sensors"
  "(motion, smoke, Wi-Fi, sound): given the sensor's range and the room's length"
  "and breadth, it says how many sensors are needed and exactly where each one"
  "stands, as a report, CSV, JSON or an SVG floor plan.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  # The dependencies are those of the libraries the program links, found by dpkg-shlibdeps:
  # none for a static build.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()

include(CPack)
