#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace sensor_grid::testing {

// The classic grid worked out the plain way, step by step as the calculation is described, in
// single precision but for the diagonal and the spacing bound: the expectation that the
// program's own layout must meet.
struct PlainLayout {
  bool too_many = false;  // a count does not fit 32 bits, or the total passes the caller's limit
  bool edges = false;     // the four-sensor answer
  float d = 0.0f;
  float s = 0.0f;
  std::int32_t ln = 0;
  std::int32_t bn = 0;
  std::int32_t tn = 0;
  float li = 0.0f;
  float bi = 0.0f;
  std::vector<float> lengths;
  std::vector<float> breadths;
};

// A side's positions as a list: 0, the running sums of the interval, and the side itself; two
// entries even for a count of 1.
inline std::vector<float> plain_positions(std::int32_t count, float interval, float side) {
  std::vector<float> list{0.0f};
  float position = 0.0f;
  for (std::int32_t counter = 2; counter < count; ++counter) {
    position = position + interval;
    list.push_back(position);
  }
  list.push_back(side);
  return list;
}

// Lays out range `r` in a room of length `l` and breadth `b` (l >= b >= 0, r >= 0); more than
// `max_sensors` sensors count as too many, before any position is listed.
inline PlainLayout plain_layout(float r, float l, float b, std::int64_t max_sensors = 2147483647) {
  PlainLayout layout;
  layout.d = static_cast<float>(std::hypot(static_cast<double>(l), static_cast<double>(b)));
  if (r > layout.d) {
    layout.edges = true;
    return layout;
  }
  layout.s = static_cast<float>(static_cast<double>(r) / std::sqrt(2.0));
  const float lcount = std::ceil(l / layout.s) + 1.0f;
  const float bcount = std::ceil(b / layout.s) + 1.0f;
  // 2^31, the first count that does not fit; an infinite or undefined count does not either.
  if (!(lcount < 2147483648.0f) || !(bcount < 2147483648.0f)) {
    layout.too_many = true;
    return layout;
  }
  layout.ln = static_cast<std::int32_t>(lcount);
  layout.bn = static_cast<std::int32_t>(bcount);
  const std::int64_t total = static_cast<std::int64_t>(layout.ln) * layout.bn;
  if (total > 2147483647 || total > max_sensors) {
    layout.too_many = true;
    return layout;
  }
  layout.tn = static_cast<std::int32_t>(total);
  layout.li = l / static_cast<float>(layout.ln - 1);
  layout.bi = b / static_cast<float>(layout.bn - 1);
  layout.lengths = plain_positions(layout.ln, layout.li, l);
  layout.breadths = plain_positions(layout.bn, layout.bi, b);
  return layout;
}

}  // namespace sensor_grid::testing
