#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry.h"
#include "core/room.h"
#include "core/sensor_set.h"

namespace sensor_grid {

// A straight line from one point to another, in metres.
struct Segment {
  Point from;
  Point to;
};

// The most sensors whose uncovered floor hatch_uncovered draws; beyond, it draws none.
inline constexpr std::int64_t max_hatched_sensors = 4096;

// Lines at 45 degrees, `spacing` metres apart, over the part of the floor of `room` that lies
// farther than `range` from every sensor, in the room's frame. Each sensor's reach is taken as a
// polygon drawn about its circle, so that every line lies where no sensor reaches, but for
// slivers along the circles narrower than a thousandth of the range. None when the spacing is
// not above 0, or for more than max_hatched_sensors sensors.
std::vector<Segment> hatch_uncovered(const Room& room, const SensorSet& sensors, float range,
                                     double spacing);

}  // namespace sensor_grid
