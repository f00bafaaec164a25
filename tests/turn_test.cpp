// The cosine and sine of a turn in degrees, the same on every platform: exact at quarter turns,
// and within two units in the last place of the true values elsewhere.
#include "core/turn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace sensor_grid {
namespace {

TEST(Turn, QuarterTurnsAreExact) {
  const struct {
    double degrees;
    double cos, sin;
  } cases[] = {
      {0, 1, 0},    {90, 0, 1},  {180, -1, 0}, {270, 0, -1},       {360, 1, 0},
      {-90, 0, -1}, {450, 0, 1}, {-720, 1, 0}, {1e15 * 360, 1, 0},  // a whole number of turns,
                                                                    // however many
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    const CosSin turn = cos_sin_degrees(c.degrees);
    EXPECT_EQ(turn.cos, c.cos);
    EXPECT_EQ(turn.sin, c.sin);
    // No negative zero, which a drawing would write as "-0".
    EXPECT_FALSE(std::signbit(turn.cos) && turn.cos == 0.0);
    EXPECT_FALSE(std::signbit(turn.sin) && turn.sin == 0.0);
  }
  EXPECT_TRUE(std::isnan(cos_sin_degrees(INFINITY).cos));
  EXPECT_TRUE(std::isnan(cos_sin_degrees(NAN).sin));
}

// Whether `value` lies within two units in the last place of `truth`.
bool near(double value, double truth) {
  // The reference itself, from an extended-precision pi, is 1e-19 off near the zeros.
  return std::abs(value - truth) <= 2 * std::abs(std::nextafter(truth, 2.0) - truth) + 1e-18;
}

TEST(Turn, WithinTwoUnitsInTheLastPlace) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> any(-720.0, 720.0);
  for (int k = 0; k < 100000; ++k) {
    const double degrees = k < 8 ? 30.0 * (k + 1) + 15.0 * (k % 2) : any(random);
    // The angle's own radians, in extended precision, as the reference.
    const long double radians = static_cast<long double>(std::fmod(degrees, 360.0)) *
                                3.14159265358979323846264338327950288L / 180.0L;
    const CosSin turn = cos_sin_degrees(degrees);
    const auto cos = static_cast<double>(std::cos(radians));
    const auto sin = static_cast<double>(std::sin(radians));
    ASSERT_TRUE(near(turn.cos, cos)) << degrees << ": " << turn.cos << " for " << cos;
    ASSERT_TRUE(near(turn.sin, sin)) << degrees << ": " << turn.sin << " for " << sin;
  }
}

}  // namespace
}  // namespace sensor_grid
