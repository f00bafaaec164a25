// sqrt(x^2 + y^2) is rounded once in the sum and once in the root, so it can be a unit in the
// last place off. The error of the root h is corrected as C. F. Borges does ("An improved
// algorithm for hypot(a, b)", 2019): with the exact residual e = h^2 - x^2 - y^2, h - e / (2 h)
// is correctly rounded in all but rare cases. The squares are split exactly into two doubles
// with plain arithmetic alone, so the result does not depend on whether a machine fuses a
// multiply and an add.
#include "core/hypotenuse.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/double_double.h"

namespace sensor_grid {

double hypotenuse(double x, double y) {
  if (std::isinf(x) || std::isinf(y)) return std::numeric_limits<double>::infinity();
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  double big = std::max(std::abs(x), std::abs(y));
  double small = std::min(std::abs(x), std::abs(y));
  if (small == 0.0) return big;
  // Exact powers of two keep the squares and their residuals within range.
  double scale = 1.0;
  if (big > 0x1p500) {
    scale = 0x1p600;
  } else if (big < 0x1p-500) {
    scale = 0x1p-600;
  }
  big /= scale;
  small /= scale;
  const double h = std::sqrt(big * big + small * small);
  const dd::Double hh = dd::two_product(h, h);
  const dd::Double bb = dd::two_product(big, big);
  const dd::Double ss = dd::two_product(small, small);
  const double e = dd::add(dd::add(hh, dd::negated(bb)), dd::negated(ss)).high;
  return (h - e / (2.0 * h)) * scale;
}

}  // namespace sensor_grid
