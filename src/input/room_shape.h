#pragma once

#include <vector>

#include "core/geometry.h"
#include "input/room_reading.h"

namespace sensor_grid {

// Makes a room of `rings` as a text gave them (the outline first, every ring closed by a
// repeat of its first corner), with the checks and corrections that read_room describes. The
// rings stand in the room's frame, at `origin` in the building; `typed` holds the same corners
// as typed, in double precision, or nothing when they are the rings themselves.
RoomReading room_from_rings(std::vector<Ring> rings, Point origin = {},
                            std::vector<Ring> typed = {});

}  // namespace sensor_grid
