#include "layout.h"

#include <algorithm>
#include <cmath>

namespace sensor_grid {
namespace {

// ceil(side / s) + 1, every step in single precision, then truncated.
std::int32_t count_positions(float side, float s) {
  return static_cast<std::int32_t>(std::ceil(side / s) + 1.0f);
}

float interval(float side, std::int32_t count) { return side / static_cast<float>(count - 1); }

std::vector<float> positions(float side, std::int32_t count, float step) {
  std::vector<float> list;
  list.reserve(static_cast<std::size_t>(std::max(count, 2)));
  list.push_back(0.0f);
  float position = 0.0f;
  for (std::int32_t counter = 2; counter < count; ++counter) {
    position = position + step;
    list.push_back(position);
  }
  list.push_back(side);
  return list;
}

}  // namespace

SensorLayout compute_layout(float r, float l, float b) {
  SensorLayout layout;
  layout.d = static_cast<float>(std::hypot(static_cast<double>(l), static_cast<double>(b)));
  if (r > layout.d) {
    layout.edges = true;
    return layout;
  }
  layout.s = static_cast<float>(static_cast<double>(r) / std::sqrt(2.0));
  layout.ln = count_positions(l, layout.s);
  layout.bn = count_positions(b, layout.s);
  layout.tn = layout.ln * layout.bn;
  layout.li = interval(l, layout.ln);
  layout.bi = interval(b, layout.bn);
  layout.lengths = positions(l, layout.ln, layout.li);
  layout.breadths = positions(b, layout.bn, layout.bi);
  return layout;
}

}  // namespace sensor_grid
