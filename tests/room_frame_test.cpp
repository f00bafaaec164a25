#include "core/room_frame.h"

#include <gtest/gtest.h>

#include <string>

namespace sensor_grid {
namespace {

std::string placed(float local, double origin) {
  char text[max_placed_chars];
  return {text, format_placed(text, local, origin)};
}

TEST(RoomFrame, WritesTheOriginPlusTheShortestDecimal) {
  const struct {
    float local;
    double origin;
    std::string expected;
  } cases[] = {
      // No origin: the shortest text, exponent and all.
      {13.75f, 0.0, "13.75"},
      {1e-5f, 0.0, "1e-05"},
      // A national grid's northing, and the float's decimal added exactly.
      {5.2f, 4000000.0, "4000005.2"},
      {13.238505f, 500000.0, "500013.238505"},
      // Below the origin, and across zero.
      {-0.7787356f, 500000.0, "499999.2212644"},
      {0.25f, -1.0, "-0.75"},
      {1.5f, -1.0, "0.5"},
      {1.0f, -1.0, "0"},
      // A decimal with an exponent, and a number as large as a float goes.
      {1e-5f, 7.0, "7.00001"},
      {1.5e6f, 10.0, "1500010"},
      {3e38f, 1e20, "300000000000000000100000000000000000000"},
      // Past the fast path's reach: an origin above 10^18, a tiny local value.
      {0.5f, 1e20, "100000000000000000000.5"},
      {1e-30f, 2.0, "2.000000000000000000000000000001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(placed(c.local, c.origin), c.expected);
  }
}

TEST(RoomFrame, TakesTheOriginFromTheDecimalExactly) {
  const struct {
    std::string text;
    double origin;
    std::string expected;
  } cases[] = {
      {"4000005.2", 4000000.0, "52e-1"},
      {"500013.238505", 500000.0, "13238505e-6"},
      {"-0.5", -1.0, "5e-1"},
      {"1.5e3", 1000.0, "500e0"},
      {"+12", 12.0, "0e0"},
      // Without an origin, the text as it stands.
      {"1e-50", 0.0, "1e-50"},
      // Far below 10^-400, a value that rounds alike.
      {"1e-9000", 3.0, "-2" + std::string(450, '9') + "e-450"},
      {"x", 3.0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(decimal_less(c.text, c.origin), c.expected);
  }
  EXPECT_EQ(frame_origin(-0.5), -1.0);
  EXPECT_EQ(frame_origin(4000000.7), 4000000.0);
}

}  // namespace
}  // namespace sensor_grid
