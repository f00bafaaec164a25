#include "core/exact_side.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/exact_integer.h"
#include "core/numbers.h"
#include "core/sign_filter.h"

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
  // The determinant in double precision, with Shewchuk's bound on its error for exact inputs,
  // (3u + 16u^2) (|left| + |right|) with u = 2^-53 (his orient2d's first filter); 4 epsilon =
  // 8u leaves room for the rounding of the bound itself.
  const double left = (b.x - a.x) * (c.y - a.y);
  const double right = (b.y - a.y) * (c.x - a.x);
  const double determinant = left - right;
  const double bound =
      4.0 * std::numeric_limits<double>::epsilon() * (std::abs(left) + std::abs(right));
  if (const int sign = filtered_sign(determinant, bound); sign != 0) return sign;
  const cpp_int ax = scaled_to_integer(a.x), ay = scaled_to_integer(a.y);
  const cpp_int exact = (scaled_to_integer(b.x) - ax) * (scaled_to_integer(c.y) - ay) -
                        (scaled_to_integer(b.y) - ay) * (scaled_to_integer(c.x) - ax);
  return exact > 0 ? 1 : exact < 0 ? -1 : 0;
}

}  // namespace sensor_grid

namespace sensor_grid {
namespace {

Decimal written_decimal(float value) {
  char text[max_real_chars];
  const char* const end = format_shortest(text, value);
  Decimal decimal;
  parse_decimal({text, static_cast<std::size_t>(end - text)}, decimal);
  return decimal;
}

}  // namespace

cpp_int scaled_to_integer(const Decimal& decimal, long ten) {
  if (decimal.digits.empty()) return 0;
  cpp_int result(decimal.digits);
  result *= power_of_ten(decimal.exponent + ten);
  result <<= 1130;
  return decimal.negative ? cpp_int(-result) : result;
}

WrittenPoint written_point(float x, float y) {
  return {written_decimal(x), written_decimal(y), {as_written(x), as_written(y)}};
}

int side_of(Point a, Point b, const WrittenPoint& c) {
  const Point& n = c.near;
  const double ux = b.x - a.x;
  const double uy = b.y - a.y;
  const double left = ux * (n.y - a.y);
  const double right = uy * (n.x - a.x);
  const double determinant = left - right;
  // Shewchuk's bound, as in side_of above, and what the nearest doubles' own distance from
  // the decimals, at most u |n.x| and u |n.y|, moves the exact determinant: about
  // u (|ux| |n.y| + |uy| |n.x|), which 2 epsilon = 4u bounds with room for second-order terms.
  constexpr double epsilon = std::numeric_limits<double>::epsilon();
  const double bound =
      4.0 * epsilon * (std::abs(left) + std::abs(right)) +
      2.0 * epsilon * (std::abs(ux) * std::abs(n.y) + std::abs(uy) * std::abs(n.x));
  if (const int sign = filtered_sign(determinant, bound); sign != 0) return sign;
  const long ten = std::max({0L, -c.x.exponent, -c.y.exponent});
  const cpp_int scale = power_of_ten(ten);
  const cpp_int ax = scaled_to_integer(a.x) * scale, ay = scaled_to_integer(a.y) * scale;
  const cpp_int exact = (scaled_to_integer(b.x) * scale - ax) * (scaled_to_integer(c.y, ten) - ay) -
                        (scaled_to_integer(b.y) * scale - ay) * (scaled_to_integer(c.x, ten) - ax);
  return exact > 0 ? 1 : exact < 0 ? -1 : 0;
}

}  // namespace sensor_grid
