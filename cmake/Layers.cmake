# The program's code is a stack of layers, one folder of src/ and one library each. A layer's
# headers are included by their folder ("core/room.h"). A layer names the layers it includes:
# PUBLIC those its headers include, PRIVATE those only its sources do. A target sees the folders
# of its own layer and of the layers it links, and the build checks that each layer includes only
# the folders it names: a layer that includes one it does not link fails to build.

# Adds the layer NAME: a library of the SOURCES in src/NAME, which links the layers in PUBLIC and
# PRIVATE (and any other targets in LIBRARIES) and is seen under "NAME/" by whatever links it.
function(add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "SOURCES;PUBLIC;PRIVATE;LIBRARIES")
  # src/NAME appears as build/layers/NAME/NAME, so that only NAME/ is on the include path.
  set(root ${PROJECT_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${name} ${root}/${name} SYMBOLIC)

  list(TRANSFORM layer_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/src/${name}/)
  add_library(${name} STATIC ${layer_SOURCES})
  add_library(sensor_grid::${name} ALIAS ${name})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name}
    PUBLIC sensor_grid_options ${layer_PUBLIC}
    PRIVATE ${layer_PRIVATE} ${layer_LIBRARIES})

  # The check of the layer's includes, run again whenever one of its files changes.
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.h)
  set(checked ${root}/includes.checked)
  string(REPLACE ";" "," public "${layer_PUBLIC}")
  string(REPLACE ";" "," private "${layer_PRIVATE}")
  add_custom_command(OUTPUT ${checked}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${name} -DPUBLIC=${public} -DPRIVATE=${private}
            -DFOLDER=${PROJECT_SOURCE_DIR}/src/${name} -DCHECKED=${checked}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    DEPENDS ${layer_SOURCES} ${headers} ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    COMMENT "Checking the includes of the ${name} layer"
    VERBATIM)
  add_custom_target(${name}_includes DEPENDS ${checked})
  add_dependencies(${name} ${name}_includes)
endfunction()
