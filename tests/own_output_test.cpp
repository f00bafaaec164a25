#include "own_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace sensor_grid {
namespace {

using testing::check_own_output;
using testing::Corner;
using testing::OwnOutputCase;
using testing::ShapeKind;
using testing::units_per_metre;

// Offsets in whole metres, as rooms stand in buildings and on national grids.
constexpr std::int64_t offsets[] = {0, 1, 137, 500000, 4000000, 6543210, 9999999, 10000000};

double area_in_square_metres(const testing::CornerRings& rings) {
  double sum = 0.0;
  for (const auto& ring : rings) {
    for (std::size_t k = 0; k < ring.size(); ++k) {
      const Corner& a = ring[k];
      const Corner& b = ring[(k + 1) % ring.size()];
      sum += static_cast<double>(a.x) * static_cast<double>(b.y) -
             static_cast<double>(b.x) * static_cast<double>(a.y);
    }
  }
  return std::abs(sum) / (2.0 * units_per_metre * units_per_metre);
}

// A random room, range, clearance, pattern and place: the rooms of the seeds 0, 1, 2 ... cycle
// through the kinds of room and the patterns.
OwnOutputCase random_case(unsigned seed) {
  std::mt19937_64 random(seed);
  const testing::Draw draw = [&](std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, std::max(lo, hi))(random);
  };
  OwnOutputCase c;
  const auto kind = static_cast<ShapeKind>(seed % static_cast<unsigned>(ShapeKind::count));
  c.rings = testing::random_room(kind, draw);
  c.dx = offsets[draw(0, std::size(offsets) - 1)] + draw(0, 1) * draw(0, 9999999);
  c.dy = offsets[draw(0, std::size(offsets) - 1)];
  constexpr Pattern patterns[] = {Pattern::square, Pattern::hex, Pattern::best};
  c.pattern = patterns[(seed / static_cast<unsigned>(ShapeKind::count)) % 3];
  // From a few sensors to a few dozen, the range in centimetres.
  const double sensors = static_cast<double>(draw(2, 30));
  const auto range_cm = std::max<std::int64_t>(
      10, std::llround(100 * std::sqrt(area_in_square_metres(c.rings) / (2.6 * sensors))));
  c.range = testing::metres_text(100 * range_cm);
  if (draw(0, 1) == 1) c.clearance = testing::metres_text(10 * draw(1, 3 * range_cm));
  return c;
}

// How many random rooms the test lays out: SENSOR_GRID_OWN_OUTPUT_ROOMS, or a few dozen.
unsigned room_count() {
  const char* const set = std::getenv("SENSOR_GRID_OWN_OUTPUT_ROOMS");
  return set != nullptr ? static_cast<unsigned>(std::strtoul(set, nullptr, 10)) : 42;
}

TEST(OwnOutput, AcceptedWhereverTheRoomStands) {
  const unsigned count = room_count();
  unsigned laid_out = 0;
  for (unsigned seed = 0; seed < count; ++seed) {
    const OwnOutputCase c = random_case(seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + testing::room_wkt(c.rings, c.dx, c.dy) +
                 ", range " + c.range + ", clearance " + c.clearance + ", " +
                 std::string(pattern_name(c.pattern)));
    const testing::OwnOutputVerdict verdict = check_own_output(c);
    EXPECT_EQ(verdict.failure, "");
    laid_out += verdict.laid_out ? 1 : 0;
  }
  // Most rooms are laid out, not refused for their clearance.
  EXPECT_GT(laid_out, count * 2 / 3);
}

// Rooms that put sensors off the floor, or laid a room out differently away from the origin.
TEST(OwnOutput, RoomsOnceMisplaced) {
  const struct {
    const char* name;
    OwnOutputCase c;
  } cases[] = {
      // Corners in tenths of a millimetre.
      // A triangle at a national grid's coordinates: every pattern put sensors centimetres out.
      {"triangle, square",
       {{{{0, 0}, {170000, -10000}, {80000, 160000}}},
        500000,
        4000000,
        "1.5",
        "",
        Pattern::square}},
      {"triangle, hex",
       {{{{0, 0}, {170000, -10000}, {80000, 160000}}}, 500000, 4000000, "1.5", "", Pattern::hex}},
      {"triangle, best",
       {{{{0, 0}, {170000, -10000}, {80000, 160000}}}, 500000, 4000000, "1.5", "", Pattern::best}},
      // The same triangle at the origin: a sensor's decimal a micrometre beyond the wall.
      {"triangle at the origin",
       {{{{0, 0}, {170000, -10000}, {80000, 160000}}}, 0, 0, "1.5", "", Pattern::hex}},
      {"triangle with a clearance",
       {{{{0, 0}, {170000, -10000}, {80000, 160000}}},
        500000,
        4000000,
        "1.5",
        "0.5",
        Pattern::best}},
      // A hexagon whose hex layout wrote (9.664213, -18.85747), outside.
      {"hexagon, hex",
       {{{{0, 0},
          {27297, -198128},
          {106548, -187210},
          {95629, -107958},
          {155068, -99769},
          {138690, 19108}}},
        0,
        0,
        "3.38",
        "",
        Pattern::hex}},
      // A rectangle far out: more sensors, then too many, as it moved away.
      {"10 m by 5 m at 3e6",
       {{{{0, 0}, {100000, 0}, {100000, 50000}, {0, 50000}}},
        3000000,
        3000000,
        "1",
        "",
        Pattern::best}},
      {"10 m by 5 m at 1e7, range 3",
       {{{{0, 0}, {100000, 0}, {100000, 50000}, {0, 50000}}},
        10000000,
        10000000,
        "3",
        "",
        Pattern::square}},
      // A clearance that the single-precision value kept and the decimal did not.
      {"clearance 3.28",
       {{{{0, 0}, {200000, 0}, {200000, 150000}, {0, 150000}}},
        0,
        0,
        "5",
        "3.28",
        Pattern::square}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const testing::OwnOutputVerdict verdict = check_own_output(row.c);
    EXPECT_EQ(verdict.failure, "");
    EXPECT_TRUE(verdict.laid_out);
  }
}

}  // namespace
}  // namespace sensor_grid
