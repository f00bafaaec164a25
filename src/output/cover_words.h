#pragma once

#include <string>

#include "core/room.h"

namespace sensor_grid {

// "nearest sensor" for a cover of 1, else "2nd nearest sensor", "3rd nearest sensor", ...
std::string nearest_sensor(int cover);

// " of a sensor" for a cover of 1, else " of 2 sensors", ...: whom every point is within range of.
std::string of_sensors(int cover);

// "Sight: walls and columns block (3 walls)", counting the lines of walls that lie on the
// room, and "; every point in sight of 2 sensors" for a cover above 1: for a room with sight.
std::string sight_words(const Room& room, int cover);

// What stands for the worst distance when some point is in sight of fewer than `cover`
// sensors: "none in sight", or "none in sight of 2 sensors".
std::string none_in_sight(int cover);

// Whether a worst distance of `distance` means that some point is out of sight.
bool out_of_sight(const Room& room, float distance);

// The members that a coverage object in JSON adds for a room with sight,
// `, "sight": true, "walls": 3`; empty without sight.
std::string sight_json(const Room& room);

}  // namespace sensor_grid
