#pragma once

#include <cstdint>

#include "core/exact_geometry.h"
#include "sight/obstacles.h"

namespace sensor_grid::exact {

// The difference of two mesh points, exact in 64 bits.
struct Step {
  std::int64_t x = 0;
  std::int64_t y = 0;
};

inline Step step(IntPoint from, IntPoint to) {
  return {std::int64_t{to.x} - from.x, std::int64_t{to.y} - from.y};
}

inline int128 cross(Step u, Step v) { return int128{u.x} * v.y - int128{u.y} * v.x; }

inline int128 dot(Step u, Step v) { return int128{u.x} * v.x + int128{u.y} * v.y; }

// Twice the signed area of the triangle o, a, b: positive when it turns counterclockwise.
inline int128 turn(IntPoint o, IntPoint a, IntPoint b) { return cross(step(o, a), step(o, b)); }

inline int sign(int128 value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

inline bool same_direction(Step u, Step v) { return cross(u, v) == 0 && dot(u, v) > 0; }

// Whether `v` lies in the half-turn [0, pi) counterclockwise from `reference`.
inline bool in_first_half(Step reference, Step v) {
  const int128 c = cross(reference, v);
  return c > 0 || (c == 0 && dot(reference, v) > 0);
}

// Whether `u` comes strictly before `v` turning counterclockwise from `reference`, angles being
// taken in [0, 2 pi); exact, without angles.
inline bool angle_less(Step reference, Step u, Step v) {
  const bool u_first = in_first_half(reference, u);
  const bool v_first = in_first_half(reference, v);
  if (u_first != v_first) return u_first;
  return cross(u, v) > 0;
}

// Whether `q` lies on the closed segment `s`.
inline bool on_segment(IntPoint q, const IntSegment& s) {
  return turn(s.a, s.b, q) == 0 && dot(step(q, s.a), step(q, s.b)) <= 0;
}

// Whether `q`, on the line of `s`, lies strictly between its ends.
inline bool strictly_inside(IntPoint q, const IntSegment& s) {
  return turn(s.a, s.b, q) == 0 && dot(step(q, s.a), step(q, s.b)) < 0;
}

}  // namespace sensor_grid::exact
