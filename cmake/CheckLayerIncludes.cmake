cmake_minimum_required(VERSION 3.25)
# Fails when a file of the layer LAYER (its sources and headers in FOLDER) includes a layer it
# does not link: a header may include its own layer and those in PUBLIC, a source those in
# PRIVATE too. PUBLIC and PRIVATE are lists separated by commas. Touches CHECKED when all is well.
string(REPLACE "," ";" public "${PUBLIC}")
string(REPLACE "," ";" private "${PRIVATE}")
set(layers core input proof search patterns plan output console app)

file(GLOB files ${FOLDER}/*.h ${FOLDER}/*.cpp)
set(faults "")
foreach(file IN LISTS files)
  get_filename_component(base ${file} NAME)
  set(allowed ${LAYER} ${public})
  if(base MATCHES "\\.cpp$")
    list(APPEND allowed ${private})
  endif()
  file(STRINGS ${file} includes REGEX "^#include \"[a-z_]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" folder "${line}")
    if(folder IN_LIST layers AND NOT folder IN_LIST allowed)
      if(base MATCHES "\\.h$" AND folder IN_LIST private)
        string(APPEND faults
          "\n  src/${LAYER}/${base} includes ${folder}/ in a header: link ${folder} PUBLIC")
      else()
        string(APPEND faults
          "\n  src/${LAYER}/${base} includes ${folder}/, which the ${LAYER} layer does not link")
      endif()
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "The ${LAYER} layer includes layers it does not link:${faults}")
endif()
file(TOUCH ${CHECKED})
