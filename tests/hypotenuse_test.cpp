// The length of a vector, the same on every platform: correctly rounded but in rare cases, and
// free of overflow and underflow on the way.
#include "core/hypotenuse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace sensor_grid {
namespace {

TEST(Hypotenuse, EdgesOfTheRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const double largest = std::numeric_limits<double>::max();
  const struct {
    double x, y;
    double length;
  } cases[] = {
      {3, 4, 5},
      {-3, 4, 5},
      {0, -7, 7},
      {0, 0, 0},                                  // exact, signs ignored
      {1e300, 1e300, 1.4142135623730951e300},     // squares that overflow
      {1e-300, 1e-300, 1.4142135623730951e-300},  // squares that underflow
      {largest, 0, largest},                      // the largest double
      {3e-320, 4e-320, 5e-320},                   // subnormal
      {1, 1e-30, 1},                              // a side far below the other
      {inf, NAN, inf},
      {NAN, -inf, inf},  // infinity wins over NaN
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(hypotenuse(c.x, c.y), c.length);
  }
  EXPECT_TRUE(std::isnan(hypotenuse(NAN, 1.0)));
  EXPECT_EQ(hypotenuse(largest, largest), inf);
}

TEST(Hypotenuse, CorrectlyRoundedButRarely) {
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> any(-100.0, 100.0);
  int off = 0;
  const int count = 200000;
  for (int k = 0; k < count; ++k) {
    const double x = any(random);
    const double y = k % 2 == 0 ? any(random) : x * any(random) * 1e-4;
    // Extended precision leaves 11 bits past the double's: enough to round but near a tie.
    const long double wide_x = x;
    const long double wide_y = y;
    const auto truth = static_cast<double>(std::sqrt(wide_x * wide_x + wide_y * wide_y));
    const double found = hypotenuse(x, y);
    if (found != truth) {
      ++off;
      ASSERT_EQ(std::abs(found - truth), std::abs(std::nextafter(truth, 1e3) - truth))
          << x << ", " << y;
    }
  }
  EXPECT_LT(off, count / 1000);
}

}  // namespace
}  // namespace sensor_grid
