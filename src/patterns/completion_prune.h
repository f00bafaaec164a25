#pragma once

#include <span>

#include "core/room.h"
#include "core/sensor.h"
#include "patterns/completion_search.h"

namespace sensor_grid {

// Drops the added sensors of `completion` one at a time, the last first, while the proof of them
// all with `given` still covers `room` with range `r`. A sensor whose neighbours leave a point of
// the floor farther than `r` from every other sensor is kept without a proof: the proof could
// only refuse to drop it.
void prune(float r, const Room& room, std::span<const Sensor> given, Completion& completion);

}  // namespace sensor_grid
