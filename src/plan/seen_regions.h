#pragma once

#include <span>
#include <vector>

#include "core/geometry.h"
#include "core/room.h"
#include "core/sensor.h"

namespace sensor_grid {

// The region of the floor of `room` that each sensor sees, whatever its range: one ring a
// sensor, in metres in the room's frame, counterclockwise about it, empty for a sensor off the
// floor. The floor and the walls are snapped to a mesh of a power-of-two step fine enough for
// single precision, and walls that cross are cut where they cross, so the rings are for drawing
// and for areas, not proof. Without sight, every sensor sees the whole floor: the rings are
// then its outline.
std::vector<Ring> seen_regions(const Room& room, std::span<const Sensor> sensors);

}  // namespace sensor_grid
