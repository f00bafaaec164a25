#include "patterns/clearance.h"

#include <cmath>
#include <limits>
#include <vector>

#include "core/exact_integer.h"

namespace sensor_grid {
namespace {

using boost::multiprecision::cpp_int;

// The sign of x - y where x and y are computed in double precision from exact inputs by a few
// products and sums whose magnitudes add up to at most `size`: when the difference is clear of
// the rounding, its sign; otherwise 0, to be decided exactly.
int filtered_sign(double x, double y, double size) {
  const double difference = x - y;
  if (!std::isfinite(size) || size < 1e-250) return 0;
  if (difference > 1e-12 * size) return 1;
  if (difference < -1e-12 * size) return -1;
  return 0;
}

// Whether the point p lies at least d from the wall from a to b, exactly: from both ends, and
// from the wall's line where the foot of the perpendicular lies between them.
bool at_least(Point a, Point b, Point p, double d) {
  const double ux = b.x - a.x;
  const double uy = b.y - a.y;
  const double wx = p.x - a.x;
  const double wy = p.y - a.y;
  const double vx = p.x - b.x;
  const double vy = p.y - b.y;
  const double d2 = d * d;
  const double u2 = ux * ux + uy * uy;
  const double w2 = wx * wx + wy * wy;
  const double v2 = vx * vx + vy * vy;
  const double along = ux * wx + uy * wy;
  const double cross = ux * wy - uy * wx;
  const double cross_size = std::abs(ux * wy) + std::abs(uy * wx);
  int from_a = filtered_sign(w2, d2, w2 + d2);
  int from_b = filtered_sign(v2, d2, v2 + d2);
  int after_a = filtered_sign(along, 0.0, std::abs(ux * wx) + std::abs(uy * wy));
  int before_b = filtered_sign(u2, along, u2 + std::abs(ux * wx) + std::abs(uy * wy));
  int from_line = filtered_sign(cross * cross, d2 * u2, cross_size * cross_size + d2 * u2);
  if (from_a == 0 || from_b == 0 || after_a == 0 || before_b == 0 || from_line == 0) {
    const cpp_int ax = scaled_to_integer(a.x), ay = scaled_to_integer(a.y),
                  bx = scaled_to_integer(b.x), by = scaled_to_integer(b.y);
    const cpp_int px = scaled_to_integer(p.x), py = scaled_to_integer(p.y),
                  dd = scaled_to_integer(d);
    const cpp_int eux = bx - ax, euy = by - ay, ewx = px - ax, ewy = py - ay;
    const cpp_int evx = px - bx, evy = py - by;
    const cpp_int ed2 = dd * dd;
    const cpp_int eu2 = eux * eux + euy * euy;
    const cpp_int ealong = eux * ewx + euy * ewy;
    const cpp_int ecross = eux * ewy - euy * ewx;
    const auto sign = [](const cpp_int& v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
    from_a = sign(ewx * ewx + ewy * ewy - ed2);
    from_b = sign(evx * evx + evy * evy - ed2);
    after_a = sign(ealong);
    before_b = sign(eu2 - ealong);
    from_line = sign(ecross * ecross - ed2 * eu2);
  }
  if (from_a < 0 || from_b < 0) return false;
  // Beyond either end, the nearest point of the wall is that end.
  return after_a <= 0 || before_b <= 0 || from_line >= 0;
}

}  // namespace

SensorPlaces::SensorPlaces(const Room& room, float clearance)
    : room_(&room), clearance_(clearance) {
  if (clearance_ > 0.0) walls_ = Region({room.shape()});
}

bool SensorPlaces::clear_of_walls(Sensor sensor) const {
  if (clearance_ <= 0.0) return true;
  const Point p{sensor.x, sensor.y};
  const Box near{p.x - clearance_, p.y - clearance_, p.x + clearance_, p.y + clearance_};
  bool clear = true;
  walls_.walls_near(near,
                    [&](Point a, Point b) { clear = clear && at_least(a, b, p, clearance_); });
  return clear;
}

bool SensorPlaces::allows(Sensor sensor) const {
  return std::isfinite(sensor.x) && std::isfinite(sensor.y) &&
         room_->contains({sensor.x, sensor.y}) && clear_of_walls(sensor);
}

std::optional<Sensor> SensorPlaces::place(Point p) const {
  const Sensor rounded{static_cast<float>(p.x), static_cast<float>(p.y)};
  if (allows(rounded)) return rounded;
  constexpr float up = std::numeric_limits<float>::infinity();
  const auto step = [](float value, int steps) {
    for (; steps > 0; --steps) value = std::nextafter(value, up);
    for (; steps < 0; ++steps) value = std::nextafter(value, -up);
    return value;
  };
  std::optional<Sensor> best;
  double best_distance = 0.0;
  for (int dx = -2; dx <= 2; ++dx) {
    for (int dy = -2; dy <= 2; ++dy) {
      const Sensor candidate{step(rounded.x, dx), step(rounded.y, dy)};
      if (!allows(candidate)) continue;
      const double distance = std::hypot(candidate.x - p.x, candidate.y - p.y);
      if (!best || distance < best_distance) {
        best = candidate;
        best_distance = distance;
      }
    }
  }
  return best;
}

}  // namespace sensor_grid
