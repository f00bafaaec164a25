// The angle is brought to [-45, 45] degrees about the nearest multiple of 90, then to radians,
// x in [-pi/4, pi/4], where the Taylor series of sine to x^17 and of cosine to x^18 leave less
// than 1e-19. Each series is summed in nested form from its smallest term,
// sin x = x (1 - x^2 / (2 3) (1 - x^2 / (4 5) (1 - ...))), and the same for cosine from 1 2.
#include "core/turn.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace sensor_grid {
namespace {

// 1 - x2 / (n (n + 1)) (1 - x2 / ((n + 2) (n + 3)) (...)), for n from `first` by 2 up to `last`.
double nested(double x2, int first, int last) {
  double sum = 1.0;
  for (int n = last; n >= first; n -= 2) {
    sum = 1.0 - x2 / (static_cast<double>(n) * static_cast<double>(n + 1)) * sum;
  }
  return sum;
}

}  // namespace

CosSin cos_sin_degrees(double degrees) {
  if (!std::isfinite(degrees)) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan};
  }
  const double turned = std::fmod(degrees, 360.0);
  const double quarters = std::nearbyint(turned / 90.0);
  const double x = (turned - 90.0 * quarters) * (std::numbers::pi / 180.0);
  const double x2 = x * x;
  const double sin = x * nested(x2, 2, 16);
  const double cos = nested(x2, 1, 17);
  // 0 - v rather than -v, so that a sine or cosine of 0 stays +0.
  switch ((static_cast<int>(quarters) % 4 + 4) % 4) {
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

}  // namespace sensor_grid
