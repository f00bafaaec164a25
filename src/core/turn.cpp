// Cosine and sine: the angle is brought to within 45 degrees of the nearest multiple of 90, r in
// [-pi/4, pi/4], where the Taylor series of sine to r^17 and of cosine to r^18 leave less than
// 1e-19. Each series is summed in nested form, sin r = r (1 - r^2 / (2 3) (1 - r^2 / (4 5)
// (1 - ...))), and the same for cosine from 1 2: its innermost terms in doubles, its first three
// (the large ones) and the reduced angle itself in pairs of doubles, so that the result is
// rounded once, at the end, and comes out correctly rounded in all but rare cases. Radians are
// reduced by a quarter turn written as three doubles, the first two with trailing zeros, so
// that their products with a whole number of quarters below 2^20 are exact.
//
// The angle of a direction: atan of t = min / max of |x| and |y|, in [0, 1], kept as a pair of
// doubles, is taken from the nearest c of k / 8 as atan c + atan u, u = (t - c) / (1 + t c) with
// |u| <= 1/16, whose series u - u^3 / 3 + u^5 / 5 - ... leaves less than 1e-20 relative after
// u^17. The octant then gives the angle: pi / 2 - a, pi - a, and the sign of y.
#include "core/turn.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/double_double.h"

namespace sensor_grid {
namespace {

using dd::Double;

// 1 - z / (n (n + 1)) (1 - z / ((n + 2) (n + 3)) (...)), for n from `first` by 2 up to `last`,
// in doubles.
double nested(double z, int first, int last) {
  double sum = 1.0;
  for (int n = last; n >= first; n -= 2) {
    sum = 1.0 - z / (static_cast<double>(n) * static_cast<double>(n + 1)) * sum;
  }
  return sum;
}

// The same with its three outermost steps, from `first`, in pairs of doubles.
Double nested(Double z, int first, int last) {
  Double sum{nested(z.high, first + 6, last), 0.0};
  for (int n = first + 4; n >= first; n -= 2) {
    const Double step = dd::divide(dd::multiply(z, sum), {static_cast<double>(n) * (n + 1), 0.0});
    sum = dd::add({1.0, 0.0}, dd::negated(step));
  }
  return sum;
}

// The cosine and sine of r + quarters * pi / 2, for r in [-pi/4, pi/4].
CosSin quarter_turned(Double r, double quarters) {
  const Double z = dd::multiply(r, r);
  const double sin = dd::multiply(r, nested(z, 2, 16)).high;
  const double cos = nested(z, 1, 17).high;
  // 0 - v rather than -v, so that a sine or cosine of 0 stays +0.
  switch (static_cast<int>(std::fmod(std::fmod(quarters, 4.0) + 4.0, 4.0))) {
    case 1:
      return {0.0 - sin, cos};
    case 2:
      return {0.0 - cos, 0.0 - sin};
    case 3:
      return {sin, 0.0 - cos};
    default:
      return {cos, sin};
  }
}

CosSin not_a_turn() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  return {nan, nan};
}

// Pi / 2 as a sum of three doubles: the first two end in zeros, the third is the rest.
constexpr double quarter_turn_high = 0x1.921fb544p0;
constexpr double quarter_turn_middle = 0x1.0b4611a6p-34;
constexpr double quarter_turn_low = 0x1.3198a2e037073p-69;
// Pi / 2 and pi / 180, each as a double and the remainder of the true value.
constexpr Double half_pi{0x1.921fb54442d18p0, 0x1.1a62633145c07p-54};
constexpr Double pi{0x1.921fb54442d18p1, 0x1.1a62633145c07p-53};
constexpr Double degree{0x1.1df46a2529d39p-6, 0x1.5c1d8becdd291p-62};

// atan(k / 8) for k from 1 to 8, each as the nearest double and the remainder of the true value.
constexpr Double eighths[] = {
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59}, {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56}, {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58}, {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56}, {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

// atan u for |u| <= 1/16: u plus the rest of its series to u^17, summed from its smallest term.
Double small_arctangent(Double u) {
  const double z = u.high * u.high;
  double sum = 0.0;
  for (int n = 17; n >= 3; n -= 2) sum = z * (1.0 / static_cast<double>(n) - sum);
  return dd::normal(u.high, u.low - u.high * sum);
}

// atan t for t in [0, 1].
Double arctangent(Double t) {
  const auto k = static_cast<int>(std::nearbyint(8.0 * t.high));
  if (k == 0) return small_arctangent(t);
  const double c = k / 8.0;
  const Double above = dd::add(t, {-c, 0.0});
  const Double across = dd::add({1.0, 0.0}, dd::multiply(t, c));
  return dd::add(eighths[k - 1], small_arctangent(dd::divide(above, across)));
}

}  // namespace

CosSin cos_sin_degrees(double degrees) {
  if (!std::isfinite(degrees)) return not_a_turn();
  const double turned = std::fmod(degrees, 360.0);
  const double quarters = std::nearbyint(turned / 90.0);
  return quarter_turned(dd::multiply(degree, turned - 90.0 * quarters), quarters);
}

CosSin cos_sin(double radians) {
  if (!std::isfinite(radians)) return not_a_turn();
  const double quarters = std::nearbyint(radians / half_pi.high);
  const Double r =
      dd::two_sum(radians - quarters * quarter_turn_high, -(quarters * quarter_turn_middle));
  return quarter_turned(dd::normal(r.high, r.low - quarters * quarter_turn_low), quarters);
}

double angle_of(double x, double y) {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  double ax = std::abs(x);
  double ay = std::abs(y);
  Double angle;
  if (std::isinf(ax) || std::isinf(ay)) {
    angle = !std::isinf(ay) ? Double{} : !std::isinf(ax) ? half_pi : dd::multiply(half_pi, 0.5);
  } else if (ax > 0.0 || ay > 0.0) {
    // Powers of two keep the products of the quotient's remainder within range.
    const double most = std::max(ax, ay);
    const double scale = most > 0x1p900 ? 0x1p-200 : most < 0x1p-900 ? 0x1p200 : 1.0;
    ax *= scale;
    ay *= scale;
    const double num = std::min(ax, ay);
    const double den = std::max(ax, ay);
    const double q = num / den;
    const Double qd = dd::two_product(q, den);
    const Double t = dd::normal(q, ((num - qd.high) - qd.low) / den);
    angle = arctangent(t);
    if (ay > ax) angle = dd::add(half_pi, dd::negated(angle));
  }
  // Left of the y axis, the angle is measured from the negative x axis.
  if (std::signbit(x)) angle = dd::add(pi, dd::negated(angle));
  return std::signbit(y) ? -angle.high : angle.high;
}

}  // namespace sensor_grid
