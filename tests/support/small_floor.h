#pragma once

#include <string>

namespace sensor_grid::testing {

// Three rectangles in a CSV file of rooms, one of them named with a comma.
inline const std::string small_floor =
    "name,range,length,breadth,pattern,clearance\n"
    "Office,7.5,12,8,,\n"
    "Meeting room,5.3,6,4,hex,\n"
    "\"Hall, east\",7.5,30,20,best,0.5\n";

// Rooms that stand where they are: an L-shaped office with a column, and a corridor.
inline const std::string small_geojson = R"({"type": "FeatureCollection", "features": [
{"type": "Feature", "properties": {"name": "L office", "range": 5.3},
 "geometry": {"type": "Polygon", "coordinates": [[[100,50],[112,50],[112,58],[106,58],[106,64],[100,64],[100,50]],
   [[102,52],[103,52],[103,53],[102,53],[102,52]]]}},
{"type": "Feature", "properties": {"name": "Corridor", "range": 7.5, "pattern": "hex"},
 "geometry": {"type": "Polygon", "coordinates": [[[112,50],[140,50],[140,52],[112,52],[112,50]]]}}
]}
)";

}  // namespace sensor_grid::testing
