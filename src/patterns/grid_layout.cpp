#include "patterns/grid_layout.h"

#include <cmath>
#include <limits>

#include "core/hypotenuse.h"

namespace sensor_grid {
namespace {

// 2^31: the first count that a 32-bit signed integer cannot hold.
constexpr float count_limit = 2147483648.0f;

// ceil(side / s) + 1, every step in single precision; not yet truncated to an integer. It
// is infinite or not a number when `s` is 0.
float count_positions(float side, float s) { return std::ceil(side / s) + 1.0f; }

float interval(float side, std::int32_t count) { return side / static_cast<float>(count - 1); }

}  // namespace

LayoutResult compute_layout(float r, float l, float b) {
  LayoutResult result;
  SensorLayout& layout = result.layout;
  layout.d = static_cast<float>(hypotenuse(static_cast<double>(l), static_cast<double>(b)));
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
  layout.lengths = {layout.ln, layout.li, l};
  layout.breadths = {layout.bn, layout.bi, b};
  return result;
}

}  // namespace sensor_grid
