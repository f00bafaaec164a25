#include "patterns/clearance.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "core/exact_integer.h"
#include "core/exact_side.h"
#include "core/hypotenuse.h"
#include "core/numbers.h"
#include "core/sign_filter.h"

namespace sensor_grid {
namespace {

using boost::multiprecision::cpp_int;

// The coordinates of a wall's ends, a point and a distance, scaled alike to integers.
struct ExactInputs {
  cpp_int ax, ay, bx, by, px, py, d;
};

// Whether the point p lies at least d from the wall from a to b, exactly: from both ends, and
// from the wall's line where the foot of the perpendicular lies between them. The wall's ends
// are exact; `p` and `d` carry how far they may lie from the numbers judged, which `exact()`
// gives exactly when the rounding of double precision cannot decide.
template <typename Exact>
bool at_least(Point a, Point b, Rounded px, Rounded py, Rounded d, Exact exact) {
  const Rounded ux = exactly(b.x) - exactly(a.x);
  const Rounded uy = exactly(b.y) - exactly(a.y);
  const Rounded wx = px - exactly(a.x);
  const Rounded wy = py - exactly(a.y);
  const Rounded vx = px - exactly(b.x);
  const Rounded vy = py - exactly(b.y);
  const Rounded d2 = d * d;
  const Rounded u2 = ux * ux + uy * uy;
  const Rounded along = ux * wx + uy * wy;
  const Rounded cross = ux * wy - uy * wx;
  int from_a = filtered_sign(wx * wx + wy * wy - d2);
  int from_b = filtered_sign(vx * vx + vy * vy - d2);
  int after_a = filtered_sign(along);
  int before_b = filtered_sign(u2 - along);
  int from_line = filtered_sign(cross * cross - d2 * u2);
  if (from_a == 0 || from_b == 0 || after_a == 0 || before_b == 0 || from_line == 0) {
    const ExactInputs e = exact();
    const cpp_int eux = e.bx - e.ax, euy = e.by - e.ay, ewx = e.px - e.ax, ewy = e.py - e.ay;
    const cpp_int evx = e.px - e.bx, evy = e.py - e.by;
    const cpp_int ed2 = e.d * e.d;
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

// The decimal that the program writes for `value`, or `typed` when it is a decimal.
Decimal clearance_decimal(float value, std::string_view typed) {
  Decimal decimal;
  if (!typed.empty() && parse_decimal(typed, decimal)) return decimal;
  return written_point(value, 0.0f).x;
}

}  // namespace

SensorPlaces::SensorPlaces(const Room& room, float clearance, std::string_view clearance_as_typed)
    : room_(&room),
      clearance_(clearance),
      typed_clearance_(clearance_decimal(clearance, clearance_as_typed)) {
  // The double nearest to the typed clearance, as written_clear_of_walls takes it to be.
  double near = as_written(clearance);
  if (!clearance_as_typed.empty() && compare_decimal(clearance_as_typed, near) != 0) {
    std::string_view digits = clearance_as_typed;
    if (digits.starts_with('+')) digits.remove_prefix(1);
    std::from_chars(digits.data(), digits.data() + digits.size(), near);
  }
  typed_clearance_near_ =
      compare_decimal(typed_clearance_, 0.0) > 0 && std::isfinite(near) ? std::max(near, 0.0) : 0.0;
  if (clearance_ > 0.0) walls_ = Region({room.shape()});
  if (typed_clearance_near_ > 0.0) typed_walls_ = Region({room.typed_shape()});
}

bool SensorPlaces::clear_of_walls(Sensor sensor) const {
  if (clearance_ <= 0.0) return true;
  const Point p{sensor.x, sensor.y};
  const Box near{p.x - clearance_, p.y - clearance_, p.x + clearance_, p.y + clearance_};
  bool clear = true;
  walls_.walls_near(near, [&](Point a, Point b) {
    clear = clear && at_least(a, b, exactly(p.x), exactly(p.y), exactly(clearance_), [&] {
              return ExactInputs{scaled_to_integer(a.x),       scaled_to_integer(a.y),
                                 scaled_to_integer(b.x),       scaled_to_integer(b.y),
                                 scaled_to_integer(p.x),       scaled_to_integer(p.y),
                                 scaled_to_integer(clearance_)};
            });
  });
  return clear;
}

bool SensorPlaces::written_clear_of_walls(Sensor sensor) const {
  if (typed_clearance_near_ <= 0.0) return true;
  const WrittenPoint p = written_point(sensor.x, sensor.y);
  const double d = typed_clearance_near_;
  // A little wider than the clearance, for the roundings of the nearest doubles.
  const double reach = d * (1.0 + 1e-9);
  const Box near{p.near.x - reach, p.near.y - reach, p.near.x + reach, p.near.y + reach};
  bool clear = true;
  typed_walls_.walls_near(near, [&](Point a, Point b) {
    clear =
        clear && at_least(a, b, nearest(p.near.x), nearest(p.near.y), nearest(d), [&] {
          const long ten = std::max({0L, -p.x.exponent, -p.y.exponent, -typed_clearance_.exponent});
          const cpp_int scale = power_of_ten(ten);
          return ExactInputs{scaled_to_integer(a.x) * scale,
                             scaled_to_integer(a.y) * scale,
                             scaled_to_integer(b.x) * scale,
                             scaled_to_integer(b.y) * scale,
                             scaled_to_integer(p.x, ten),
                             scaled_to_integer(p.y, ten),
                             scaled_to_integer(typed_clearance_, ten)};
        });
  });
  return clear;
}

bool SensorPlaces::allows(Sensor sensor) const {
  return std::isfinite(sensor.x) && std::isfinite(sensor.y) &&
         room_->contains({sensor.x, sensor.y}) && room_->contains_written(sensor) &&
         clear_of_walls(sensor) && written_clear_of_walls(sensor);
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
      const double distance = hypotenuse(candidate.x - p.x, candidate.y - p.y);
      if (!best || distance < best_distance) {
        best = candidate;
        best_distance = distance;
      }
    }
  }
  return best;
}

}  // namespace sensor_grid
