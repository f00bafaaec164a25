#pragma once

#include <span>
#include <vector>

#include "core/room.h"
#include "core/sensor.h"
#include "plan/uncovered_hatch.h"

namespace sensor_grid {

// Lines at 45 degrees, `spacing` metres apart, over the part of the floor of `room` that fewer
// than `cover` sensors reach: a sensor reaches the points within `range` of it that it sees
// (seen_regions), in the room's frame. Worked out along each line, so exact but for the mesh of
// the seen regions. None when the spacing is not above 0, or for more than max_hatched_sensors
// sensors.
std::vector<Segment> hatch_out_of_sight(const Room& room, std::span<const Sensor> sensors,
                                        float range, int cover, double spacing);

}  // namespace sensor_grid
