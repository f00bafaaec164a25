// Cosine, sine and the angle of a direction, the same on every platform: exact at quarter turns,
// and elsewhere correctly rounded but in rare cases, within one unit in the last place.
#include "core/turn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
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

// Whether `value` lies within one unit in the last place of `truth`, which is correctly rounded
// but near a tie; counts in `off` the values that are not `truth` itself.
bool near(double value, double truth, int& off) {
  off += value != truth;
  // The reference itself, from an extended-precision pi, is 1e-19 off near the zeros.
  return std::abs(value - truth) <= std::abs(std::nextafter(truth, 2.0) - truth) + 1e-18;
}

// At most one in a hundred values is not the reference's: extended precision leaves the
// reference 11 bits beyond a double, and its radians from degrees are rounded once more.
constexpr int rarely_off = 100000 / 100;

TEST(Turn, CorrectlyRoundedButRarely) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> any(-720.0, 720.0);
  int off = 0;
  for (int k = 0; k < 100000; ++k) {
    const double degrees = k < 8 ? 30.0 * (k + 1) + 15.0 * (k % 2) : any(random);
    // The angle's own radians, in extended precision, as the reference.
    const long double radians = static_cast<long double>(std::fmod(degrees, 360.0)) *
                                3.14159265358979323846264338327950288L / 180.0L;
    const CosSin turn = cos_sin_degrees(degrees);
    const auto cos = static_cast<double>(std::cos(radians));
    const auto sin = static_cast<double>(std::sin(radians));
    ASSERT_TRUE(near(turn.cos, cos, off)) << degrees << ": " << turn.cos << " for " << cos;
    ASSERT_TRUE(near(turn.sin, sin, off)) << degrees << ": " << turn.sin << " for " << sin;
  }
  EXPECT_LT(off, rarely_off);
}

TEST(Turn, RadiansCorrectlyRoundedButRarely) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> any(-20.0, 20.0);
  int off = 0;
  for (int k = 0; k < 100000; ++k) {
    // Whole numbers of quarter turns first, where the reduction leaves the least.
    const double radians = k < 9 ? (k - 4) * std::numbers::pi / 2.0 : any(random);
    const CosSin turn = cos_sin(radians);
    const auto cos = static_cast<double>(std::cos(static_cast<long double>(radians)));
    const auto sin = static_cast<double>(std::sin(static_cast<long double>(radians)));
    ASSERT_TRUE(near(turn.cos, cos, off)) << radians << ": " << turn.cos << " for " << cos;
    ASSERT_TRUE(near(turn.sin, sin, off)) << radians << ": " << turn.sin << " for " << sin;
  }
  EXPECT_LT(off, rarely_off);
  EXPECT_EQ(cos_sin(0.0).cos, 1.0);
  EXPECT_EQ(cos_sin(0.0).sin, 0.0);
  EXPECT_TRUE(std::isnan(cos_sin(-INFINITY).cos));
}

TEST(Turn, AngleOfADirection) {
  const double pi = std::numbers::pi;
  const struct {
    double x, y;
    double angle;
  } cases[] = {
      {1, 0, 0},
      {0, 1, pi / 2},
      {-1, 0, pi},
      {0, -1, -pi / 2},
      {1, 1, pi / 4},
      {-1, -1, -3 * pi / 4},  // the third quadrant, below the negative axis
      {0.0, 0.0, 0.0},
      {-0.0, 0.0, pi},  // zeros are read by their signs, as atan2 does
      {-0.0, -0.0, -pi},
      {INFINITY, 5, 0},                   // an infinite side
      {-INFINITY, INFINITY, 3 * pi / 4},  // both infinite
      {1e-310, 1e-310, pi / 4},           // subnormal
      {1e300, 1e-300, 0.0},               // an angle that underflows to 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_DOUBLE_EQ(angle_of(c.x, c.y), c.angle);
    EXPECT_EQ(std::signbit(angle_of(c.x, c.y)), std::signbit(c.angle));
  }
  EXPECT_TRUE(std::isnan(angle_of(NAN, 1.0)));
  std::mt19937_64 random(13);
  std::uniform_real_distribution<double> any(-10.0, 10.0);
  int off = 0;
  for (int k = 0; k < 100000; ++k) {
    const double x = any(random);
    const double y = k % 3 == 0 ? x * any(random) * 1e-6 : any(random);
    const auto truth =
        static_cast<double>(std::atan2(static_cast<long double>(y), static_cast<long double>(x)));
    const double ulp = std::abs(std::nextafter(truth, 10.0) - truth);
    ASSERT_LE(std::abs(angle_of(x, y) - truth), ulp) << x << ", " << y;
    off += angle_of(x, y) != truth;
  }
  EXPECT_LT(off, rarely_off);
}

}  // namespace
}  // namespace sensor_grid
