# Fails when a source file of the program calls a function of the C library's maths whose last
# bits differ between platforms; the program's own are in src/core (turn.h, hypotenuse.h).
# Usage: cmake -DSOURCES=DIR -P own_maths.cmake
file(GLOB_RECURSE files "${SOURCES}/*.cpp" "${SOURCES}/*.h")
set(found "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX
    "std::(sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|hypot|pow|exp|exp2|expm1|log|log2|log10|log1p|cbrt|erf|erfc|tgamma|lgamma)f?l? *\\(")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^ *//")
      string(APPEND found "\n  ${file}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "the platform's maths, whose last bits differ between C libraries:${found}")
endif()
