# Compiler settings shared by every target: link `sensor_grid_options` into it.
add_library(sensor_grid_options INTERFACE)

# C++20 without compiler extensions, for every target that links the options.
target_compile_features(sensor_grid_options INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)

# Rounding is part of the output: no contraction of a*b+c into one fused operation.
target_compile_options(sensor_grid_options INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wshadow
  -ffp-contract=off)

if(SENSOR_GRID_WARNINGS_AS_ERRORS)
  target_compile_options(sensor_grid_options INTERFACE -Werror)
endif()

if(SENSOR_GRID_SANITIZE OR SENSOR_GRID_FUZZ)
  set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  if(SENSOR_GRID_FUZZ)
    list(APPEND sanitizer_flags -fsanitize=fuzzer-no-link)
  endif()
  target_compile_options(sensor_grid_options INTERFACE ${sanitizer_flags})
  target_link_options(sensor_grid_options INTERFACE ${sanitizer_flags})
endif()
