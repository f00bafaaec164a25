#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace sensor_grid {

// Positions along one side of a room, in metres from one wall. The room is reserved once,
// without throwing, so that a room too large for memory is refused rather than fatal.
class PositionList {
 public:
  using value_type = float;
  using const_iterator = const float*;

  // Drops the entries and makes room for `capacity` of them; false if the memory is not there.
  [[nodiscard]] bool reserve(std::size_t capacity);
  // Appends an entry within the reserved room.
  void push_back(float value) { data_[size_++] = value; }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  float operator[](std::size_t index) const { return data_[index]; }
  float back() const { return data_[size_ - 1]; }
  const float* begin() const { return data_.get(); }
  const float* end() const { return data_.get() + size_; }

 private:
  std::unique_ptr<float[]> data_;
  std::size_t size_ = 0;
};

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
  PositionList lengths;
  PositionList breadths;
};

enum class LayoutError {
  none,
  too_many_sensors,  // a count does not fit a 32-bit signed integer
  out_of_memory,     // the position lists cannot be allocated
};

struct LayoutResult {
  LayoutError error = LayoutError::none;
  SensorLayout layout;  // empty unless `error` is none
};

// Lays out sensors of range `r` in a room of length `l` and breadth `b`, in single precision.
// Expects no value to be negative and `l` >= `b`. A range of 0 or a room too large for the
// counts gives too_many_sensors.
LayoutResult compute_layout(float r, float l, float b);

}  // namespace sensor_grid
