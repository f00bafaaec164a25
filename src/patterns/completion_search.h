#pragma once

#include <span>
#include <vector>

#include "core/room.h"
#include "core/sensor.h"
#include "patterns/patterns.h"
#include "proof/coverage.h"

namespace sensor_grid {

// The given sensors followed by the added ones.
std::vector<Sensor> joined(std::span<const Sensor> given, std::span<const Sensor> added);

// Sensors added to given ones, and the proof of them all.
struct Completion {
  std::vector<Sensor> added;
  Coverage coverage;
};

// `completion` with fewer added sensors where the search finds them and the proof accepts
// them: first sensors at the farthest gaps, then the added sensors moved, stepping the count
// down; the given sensors stay where they stand. Lays out at least one sensor.
void search_fewer(float r, const Room& room, std::span<const Sensor> given, Completion& completion,
                  const PatternOptions& options);

}  // namespace sensor_grid
