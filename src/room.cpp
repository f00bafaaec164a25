/*
 * Turns entered values into a Room and judges how well its sensors cover it. plan_room checks the
 * values, puts the longer side first and maps layout errors onto refusals. SensorPositions views
 * either the layout's lists or the room's corners. coverage takes the largest gaps along each
 * side.
 */
#include "room.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sensor_grid {

std::string_view refusal_message(Refusal refusal) {
  switch (refusal) {
    case Refusal::none:
      break;
    case Refusal::not_a_number:
      return "Values should be numbers.";
    case Refusal::negative:
      return "Values should not be negative.";
    case Refusal::zero_range:
      return "Range should be greater than zero.";
    case Refusal::too_many_sensors:
      return "Too many sensors for this room.";
    case Refusal::out_of_memory:
      return "Not enough memory for this room.";
  }
  return {};
}

RoomPlan plan_room(float r, float l, float b) {
  RoomPlan plan;
  // Negatives are refused before a zero range, so (0, -1, 5) reports negative.
  if (r < 0.0f || l < 0.0f || b < 0.0f) {
    plan.refusal = Refusal::negative;
    return plan;
  }
  if (r == 0.0f) {
    plan.refusal = Refusal::zero_range;
    return plan;
  }
  Room& room = plan.room;
  // Only a strictly longer breadth swaps; equal sides keep swapped false.
  room.swapped = b > l;
  if (room.swapped) {
    std::swap(l, b);
  }
  room.r = r;
  room.l = l;
  room.b = b;
  LayoutResult result = compute_layout(r, l, b);
  switch (result.error) {
    case LayoutError::none:
      room.layout = std::move(result.layout);
      break;
    case LayoutError::too_many_sensors:
      plan.refusal = Refusal::too_many_sensors;
      break;
    case LayoutError::out_of_memory:
      plan.refusal = Refusal::out_of_memory;
      break;
  }
  return plan;
}

// The corner spans point into this object's own arrays, so a copy would still view the original's
// arrays; copying is therefore deleted.
SensorPositions::SensorPositions(const Room& room)
    : corner_lengths_{0.0f, room.l}, corner_breadths_{0.0f, room.b} {
  const SensorLayout& layout = room.layout;
  if (layout.edges) {
    lengths_ = corner_lengths_;
    breadths_ = corner_breadths_;
  } else {
    lengths_ = {layout.lengths.begin(), static_cast<std::size_t>(layout.ln)};
    breadths_ = {layout.breadths.begin(), static_cast<std::size_t>(layout.bn)};
  }
}

namespace {

double largest_gap(std::span<const float> positions) {
  double gap = 0.0;
  // Fewer than two positions give a gap of 0.
  for (std::size_t k = 1; k < positions.size(); ++k) {
    gap = std::max(gap, static_cast<double>(positions[k]) - positions[k - 1]);
  }
  return gap;
}

}  // namespace

Coverage coverage(const Room& room, const SensorPositions& positions) {
  Coverage result;
  // The farthest point from any sensor is the centre of the largest grid cell. With gaps 4 and 3,
  // hypot gives 5 and the distance is 2.5.
  result.worst_distance = static_cast<float>(
      0.5 * std::hypot(largest_gap(positions.lengths()), largest_gap(positions.breadths())));
  result.covered = result.worst_distance <= room.r;
  return result;
}

}  // namespace sensor_grid
