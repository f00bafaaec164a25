#include "core/exact_side.h"

#include <cmath>
#include <limits>

#include "core/exact_integer.h"

namespace sensor_grid {

using boost::multiprecision::cpp_int;

cpp_int scaled_to_integer(double value) {
  if (value == 0.0) return 0;
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);
  cpp_int result = static_cast<long long>(std::ldexp(fraction, 53));
  result <<= exponent - 53 + 1130;
  return result;
}

int side_of(Point a, Point b, Point c) {
  // The determinant in double precision, with a bound on its error (Shewchuk's first filter):
  // when it is clear of the bound, its sign is the true one.
  const double left = (b.x - a.x) * (c.y - a.y);
  const double right = (b.y - a.y) * (c.x - a.x);
  const double determinant = left - right;
  const double bound =
      4.0 * std::numeric_limits<double>::epsilon() * (std::abs(left) + std::abs(right));
  // Products far below the normal range lose the relative precision the bound counts on.
  if (std::isfinite(determinant) && std::abs(determinant) > bound && bound > 1e-290) {
    return determinant > 0 ? 1 : -1;
  }
  const cpp_int ax = scaled_to_integer(a.x), ay = scaled_to_integer(a.y);
  const cpp_int exact = (scaled_to_integer(b.x) - ax) * (scaled_to_integer(c.y) - ay) -
                        (scaled_to_integer(b.y) - ay) * (scaled_to_integer(c.x) - ax);
  return exact > 0 ? 1 : exact < 0 ? -1 : 0;
}

}  // namespace sensor_grid
