#pragma once

#include <cstdint>
#include <vector>

namespace sensor_grid {

// Where sensors of one range stand in one room. All lengths are in metres.
struct SensorLayout {
  // True for the four-sensor answer, for a room whose diagonal is shorter than the range;
  // then only `d` holds a value.
  bool edges = false;
  float d = 0.0f;       // the room's diagonal
  float s = 0.0f;       // the largest spacing allowed between neighbouring sensors
  std::int32_t ln = 0;  // positions along the length
  std::int32_t bn = 0;  // positions along the breadth
  std::int32_t tn = 0;  // sensors in all
  float li = 0.0f;      // interval along the length
  float bi = 0.0f;      // interval along the breadth
  // Positions from one wall: 0 first, the side itself last, running sums of the interval
  // between. A count of 1 (a breadth of 0) still gives the two entries 0 and 0.
  std::vector<float> lengths;
  std::vector<float> breadths;
};

// Lays out sensors of range `r` in a room of length `l` and breadth `b`, in single precision.
// Expects no value to be negative and `l` >= `b`.
SensorLayout compute_layout(float r, float l, float b);

}  // namespace sensor_grid
