#pragma once

#include <span>
#include <string_view>

#include "coverage.h"
#include "layout.h"

namespace sensor_grid {

// Why a set of entered values gets no layout.
enum class Refusal {
  none,
  not_a_number,
  negative,
  zero_range,
  too_many_sensors,
  out_of_memory,
};

// The line the dialogue shows for a refusal, without its line end.
std::string_view refusal_message(Refusal refusal);

// One room as the program answers it: the values with the longer side first, and the layout.
struct Room {
  float r = 0.0f;
  float l = 0.0f;
  float b = 0.0f;
  // The breadth was entered longer, and the two were exchanged.
  bool swapped = false;
  SensorLayout layout;
};

struct RoomPlan {
  Refusal refusal = Refusal::none;
  // Holds the oriented values once they have passed their checks, even when the layout is
  // then refused; the layout only when nothing was refused.
  Room room;
};

// Checks entered values (a negative value first, then a range of 0), puts the longer side
// first and lays the room out.
RoomPlan plan_room(float r, float l, float b);

// The positions along the length and the breadth at which sensors stand, in either answer:
// the grid's lists, or both ends of each side for the four corners. Every pair of a length
// and a breadth position is a sensor.
class SensorPositions {
 public:
  explicit SensorPositions(const Room& room);
  SensorPositions(const SensorPositions&) = delete;
  SensorPositions& operator=(const SensorPositions&) = delete;

  std::span<const float> lengths() const { return lengths_; }
  std::span<const float> breadths() const { return breadths_; }

 private:
  float corner_lengths_[2];
  float corner_breadths_[2];
  std::span<const float> lengths_;
  std::span<const float> breadths_;
};

Coverage coverage(const Room& room, const SensorPositions& positions);

}  // namespace sensor_grid
