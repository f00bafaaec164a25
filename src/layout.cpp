#include "layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace sensor_grid {

bool PositionList::reserve(std::size_t capacity) {
  size_ = 0;
  data_.reset(new (std::nothrow) float[capacity]);
  return data_ != nullptr;
}

namespace {

// 2^31: the first count that a 32-bit signed integer cannot hold.
constexpr float count_limit = 2147483648.0f;

// ceil(side / s) + 1, every step in single precision; not yet truncated to an integer. It
// is infinite or not a number when `s` is 0.
float count_positions(float side, float s) { return std::ceil(side / s) + 1.0f; }

float interval(float side, std::int32_t count) { return side / static_cast<float>(count - 1); }

// 0, the running sums of `step` for the middle positions, and `side` itself.
bool fill_positions(PositionList& list, float side, std::int32_t count, float step) {
  if (!list.reserve(static_cast<std::size_t>(std::max(count, 2)))) {
    return false;
  }
  list.push_back(0.0f);
  float position = 0.0f;
  for (std::int32_t counter = 2; counter < count; ++counter) {
    position = position + step;
    list.push_back(position);
  }
  list.push_back(side);
  return true;
}

}  // namespace

LayoutResult compute_layout(float r, float l, float b) {
  LayoutResult result;
  SensorLayout& layout = result.layout;
  layout.d = static_cast<float>(std::hypot(static_cast<double>(l), static_cast<double>(b)));
  if (r > layout.d) {
    layout.edges = true;
    return result;
  }
  layout.s = static_cast<float>(static_cast<double>(r) / std::sqrt(2.0));

  const float lcount = count_positions(l, layout.s);
  const float bcount = count_positions(b, layout.s);
  if (!(lcount < count_limit) || !(bcount < count_limit)) {
    return {LayoutError::too_many_sensors, {}};
  }
  layout.ln = static_cast<std::int32_t>(lcount);
  layout.bn = static_cast<std::int32_t>(bcount);
  const std::int64_t total = std::int64_t{layout.ln} * layout.bn;
  if (total > std::numeric_limits<std::int32_t>::max()) {
    return {LayoutError::too_many_sensors, {}};
  }
  layout.tn = static_cast<std::int32_t>(total);

  layout.li = interval(l, layout.ln);
  layout.bi = interval(b, layout.bn);
  if (!fill_positions(layout.lengths, l, layout.ln, layout.li) ||
      !fill_positions(layout.breadths, b, layout.bn, layout.bi)) {
    return {LayoutError::out_of_memory, {}};
  }
  return result;
}

}  // namespace sensor_grid
