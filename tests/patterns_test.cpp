#include "patterns/patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "patterns/band_rows.h"

namespace sensor_grid {
namespace {

// Checks what every layout promises: proven covered, every sensor inside the room.
void expect_sound(const PointLayout& layout, float r, float l, float b) {
  ASSERT_FALSE(layout.too_many);
  ASSERT_FALSE(layout.sensors.empty());
  EXPECT_TRUE(layout.coverage.covered);
  EXPECT_LE(layout.coverage.worst_distance, r);
  EXPECT_EQ(prove_coverage(r, Room::rectangle(l, b), layout.sensors).worst_distance,
            layout.coverage.worst_distance);
  for (const Sensor& p : layout.sensors) {
    EXPECT_GE(p.x, 0.0f);
    EXPECT_LE(p.x, l);
    EXPECT_GE(p.y, 0.0f);
    EXPECT_LE(p.y, b);
  }
}

struct LatticeCase {
  const char* name;
  float r, l, b;
  std::size_t square, hex;
};

TEST(LatticePatterns, Counts) {
  // clang-format off
  const LatticeCase cases[] = {
      // 2 x 2 cells of 5 x 3 (half-diagonal 2.915); staggered rows need a fifth.
      {"3 in 10 x 6", 3.0f, 10.0f, 6.0f, 4, 5},
      // The hall with heat detectors: 5 x 4 cells; 5 rows of 3 and 4 across the length.
      {"5.3 in 40 x 25", 5.3f, 40.0f, 25.0f, 20, 17},
      // Smoke detectors in the same hall: 5 x 2 cells of 8 x 12.5 (half-diagonal 7.42).
      {"7.5 in 40 x 25", 7.5f, 40.0f, 25.0f, 10, 10},
      // Past half the diagonal (5) one sensor at the centre does.
      {"5.01 in 8 x 6", 5.01f, 8.0f, 6.0f, 1, 1},
      // Exactly half the diagonal: the corners lie exactly at the range, and are covered.
      {"5 in 8 x 6", 5.0f, 8.0f, 6.0f, 1, 1},
      // A long thin room: 10 x 2 cells of 1.2 x 1.5; staggered rows 2 + 3 + ... across it.
      {"1 in 12 x 3", 1.0f, 12.0f, 3.0f, 20, 19},
      // No breadth: one row of cells 1.9 long.
      {"1 in 9.5 x 0", 1.0f, 9.5f, 0.0f, 5, 5},
      // No room at all: one sensor in the corner that is the whole room.
      {"1 in 0 x 0", 1.0f, 0.0f, 0.0f, 1, 1},
      // Extreme magnitudes that still need one sensor.
      {"1e30 in 1e-30 x 1e-30", 1e30f, 1e-30f, 1e-30f, 1, 1},
      {"smallest range in 0 x 0", std::numeric_limits<float>::denorm_min(), 0.0f, 0.0f, 1, 1},
      // A room of 4 x 4 ranges: 3 x 3 cells; staggered rows of 3, 4, 3.
      {"1 in 4 x 4", 1.0f, 4.0f, 4.0f, 9, 10},
      // 3 x 5 cells; staggered rows of 4, 5, 4: an odd number of rows.
      {"1 in 5 x 5", 1.0f, 5.0f, 5.0f, 15, 13},
  };
  // clang-format on
  for (const LatticeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PointLayout square = square_pattern(c.r, Room::rectangle(c.l, c.b));
    expect_sound(square, c.r, c.l, c.b);
    EXPECT_EQ(square.sensors.size(), c.square);
    ASSERT_TRUE(square.lattice);
    EXPECT_EQ(static_cast<std::size_t>(square.lattice->rows) *
                  static_cast<std::size_t>(square.lattice->per_row),
              square.sensors.size());

    const PointLayout hex = hex_pattern(c.r, Room::rectangle(c.l, c.b));
    expect_sound(hex, c.r, c.l, c.b);
    EXPECT_EQ(hex.sensors.size(), c.hex);
    ASSERT_TRUE(hex.lattice);
    // Rows alternate between per_row - 1 and per_row sensors, the shorter ones first.
    const auto rows = static_cast<std::size_t>(hex.lattice->rows);
    const auto per_row = static_cast<std::size_t>(hex.lattice->per_row);
    EXPECT_EQ(rows == 1 ? per_row : rows * (per_row - 1) + rows / 2, hex.sensors.size());
  }
}

TEST(LatticePatterns, ZeroByZeroRoomHasItsSensorInTheCorner) {
  for (const PointLayout& layout : {square_pattern(2.0f, Room::rectangle(0.0f, 0.0f)),
                                    hex_pattern(2.0f, Room::rectangle(0.0f, 0.0f)),
                                    best_pattern(2.0f, Room::rectangle(0.0f, 0.0f))}) {
    ASSERT_EQ(layout.sensors.size(), 1u);
    EXPECT_EQ(layout.sensors[0], (Sensor{0.0f, 0.0f}));
  }
}

TEST(LatticePatterns, SquareCellsAndRowsAsDescribed) {
  const PointLayout square = square_pattern(3.0f, Room::rectangle(10.0f, 6.0f));
  EXPECT_EQ(square.sensors,
            (std::vector<Sensor>{{2.5f, 1.5f}, {7.5f, 1.5f}, {2.5f, 4.5f}, {7.5f, 4.5f}}));
  ASSERT_TRUE(square.lattice);
  EXPECT_EQ(square.lattice->spacing, 5.0f);
  EXPECT_EQ(square.lattice->row_spacing, 3.0f);

  // The hall's staggered rows run along the breadth: 3 sensors 25/3 apart, then 4 from wall to
  // wall, and so on across the length.
  const PointLayout hex = hex_pattern(5.3f, Room::rectangle(40.0f, 25.0f));
  ASSERT_TRUE(hex.lattice);
  EXPECT_FALSE(hex.lattice->rows_along_length);
  EXPECT_EQ(hex.lattice->rows, 5);
  EXPECT_EQ(hex.lattice->per_row, 4);
  EXPECT_FLOAT_EQ(hex.lattice->spacing, 25.0f / 3.0f);
  ASSERT_EQ(hex.sensors.size(), 17u);
  EXPECT_EQ(hex.sensors[3], (Sensor{hex.sensors[3].x, 0.0f}));
  EXPECT_EQ(hex.sensors[6], (Sensor{hex.sensors[6].x, 25.0f}));
}

TEST(LatticePatterns, RefusesRoomsThatNeedTooManySensors) {
  const struct {
    const char* name;
    float r, l, b;
  } cases[] = {
      // 2^23 sensors along a line.
      {"1 in 2^24 x 0", 1.0f, 16777216.0f, 0.0f},
      // Far past any count, without overflowing.
      {"1e-30 in 1e30 x 1e30", 1e-30f, 1e30f, 1e30f},
      {"smallest range in the largest room", std::numeric_limits<float>::denorm_min(),
       std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const PointLayout& layout : {square_pattern(c.r, Room::rectangle(c.l, c.b)),
                                      hex_pattern(c.r, Room::rectangle(c.l, c.b)),
                                      best_pattern(c.r, Room::rectangle(c.l, c.b))}) {
      EXPECT_TRUE(layout.too_many);
      EXPECT_TRUE(layout.sensors.empty());
    }
  }
}

// Single precision steps 4 m past 2^25 m, more than half a range of 7.5 m: rounding leaves the
// lattices no range to design for.
TEST(LatticePatterns, RefuseWhenRoundingTakesTheWholeRange) {
  for (const PointLayout& layout : {square_pattern(7.5f, Room::rectangle(4e7f, 3.0f)),
                                    hex_pattern(7.5f, Room::rectangle(4e7f, 3.0f))}) {
    EXPECT_TRUE(layout.too_many);
    EXPECT_TRUE(layout.sensors.empty());
  }
}

struct BestCase {
  const char* name;
  float r, l, b;
  std::size_t at_most;
};

TEST(BestPattern, NeverMoreThanTheLatticesAndAlwaysCovered) {
  // Known coverings of the unit square with range r_n (1 + 1e-3): best must find n.
  // clang-format off
  const BestCase cases[] = {
      {"3 in the unit square", 0.503891109f * 1.001f, 1.0f, 1.0f, 3},
      {"5 in the unit square", 0.326160584f * 1.001f, 1.0f, 1.0f, 5},
      // Six staggered rows of five, none reaching the side walls.
      {"30 in the unit square", 0.122036869f * 1.001f, 1.0f, 1.0f, 30},
      // The square lattice's 2 x 2 is the best there is.
      {"3 in 10 x 6", 3.0f, 10.0f, 6.0f, 4},
      // Thin rooms: one row of cells.
      {"1 in 5 x 0.5", 1.0f, 5.0f, 0.5f, 3},
      {"1 in 9.5 x 0", 1.0f, 9.5f, 0.0f, 5},
      // One sensor, whatever the magnitudes.
      {"1e30 in 1e-30 x 1e-30", 1e30f, 1e-30f, 1e-30f, 1},
  };
  // clang-format on
  for (const BestCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PointLayout best = best_pattern(c.r, Room::rectangle(c.l, c.b));
    expect_sound(best, c.r, c.l, c.b);
    EXPECT_LE(best.sensors.size(), c.at_most);
    EXPECT_LE(best.sensors.size(), square_pattern(c.r, Room::rectangle(c.l, c.b)).sensors.size());
    EXPECT_LE(best.sensors.size(), hex_pattern(c.r, Room::rectangle(c.l, c.b)).sensors.size());
  }
}

// The heights of the rows of a layout, lowest first.
std::vector<float> rows_of(const PointLayout& layout) {
  std::vector<float> rows;
  for (const Sensor& p : layout.sensors) rows.push_back(p.y);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

struct RowsCase {
  const char* name;
  float r, l, b;
  std::size_t sensors;
  std::vector<float> rows;
};

// Equal bands, each with a row along its middle, as many sensors as its height allows.
TEST(BandRows, FewestRowsOfEqualBands) {
  // clang-format off
  const RowsCase cases[] = {
      // Two bands 1.25 high: 2 x 65 at most 2 sqrt(1 - 0.625^2) = 1.5612495 apart (three
      // bands: 3 x 55).
      {"1 in 100 x 2.5", 1.0f, 100.0f, 2.5f, 130, {0.625f, 1.875f}},
      // Three bands 4/3 high: 3 x 68 at most 1.490712 apart (two leave no room; four: 4 x 58).
      {"1 in 100 x 4", 1.0f, 100.0f, 4.0f, 204, {2.0f / 3.0f, 2.0f, 10.0f / 3.0f}},
      // One row, touching: the ends 1 from the walls and 2 apart.
      {"1 in 4 x 0", 1.0f, 4.0f, 0.0f, 2, {0.0f}},
      // A room shorter than a gap: one sensor where it reaches both walls.
      {"1 in 1.5 x 1", 1.0f, 1.5f, 1.0f, 1, {0.5f}},
  };
  // clang-format on
  for (const RowsCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PointLayout rows = band_rows(c.r, Room::rectangle(c.l, c.b), max_pattern_sensors);
    expect_sound(rows, c.r, c.l, c.b);
    EXPECT_EQ(rows.sensors.size(), c.sensors);
    EXPECT_EQ(rows_of(rows), c.rows);
    // None when that is not fewer than asked for.
    const auto count = static_cast<std::int64_t>(c.sensors);
    EXPECT_EQ(band_rows(c.r, Room::rectangle(c.l, c.b), count + 1).sensors, rows.sensors);
    EXPECT_TRUE(band_rows(c.r, Room::rectangle(c.l, c.b), count).sensors.empty());
  }
}

// Long, thin rooms, where single precision costs the lattices far more sensors than rows.
TEST(BestPattern, RowsOfEqualBandsInThinRooms) {
  // clang-format off
  const RowsCase cases[] = {
      // At the odd metres, exactly 2 apart and 1 from the walls (the lattices: 50,794).
      {"1 in 100000 x 0", 1.0f, 100000.0f, 0.0f, 50000, {0.0f}},
      {"1 in 4 x 0", 1.0f, 4.0f, 0.0f, 2, {0.0f}},
      {"1 in 6 x 0", 1.0f, 6.0f, 0.0f, 3, {0.0f}},
      // One row at most 2 sqrt(7.5^2 - 1.5^2) = 14.697 apart: 68,042 in real numbers, but the
      // floats near 1e6 are 0.0625 apart, and the decimals written must keep the gaps too
      // (the lattices: 69,244).
      {"7.5 in 1000000 x 3", 7.5f, 1e6f, 3.0f, 68137, {1.5f}},
  };
  // clang-format on
  for (const RowsCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PointLayout best = best_pattern(c.r, Room::rectangle(c.l, c.b));
    expect_sound(best, c.r, c.l, c.b);
    EXPECT_EQ(best.sensors.size(), c.sensors);
    EXPECT_EQ(rows_of(best), c.rows);
    EXPECT_LE(best.sensors.size(), square_pattern(c.r, Room::rectangle(c.l, c.b)).sensors.size());
    EXPECT_LE(best.sensors.size(), hex_pattern(c.r, Room::rectangle(c.l, c.b)).sensors.size());
  }
}

// A long room where the search finds fewer than either lattice (19), twice.
TEST(BestPattern, SameLayoutEveryTimeWithProgressDownToIt) {
  std::vector<SearchStatus> seen;
  const PointLayout first = best_pattern(1.0f, Room::rectangle(12.0f, 3.0f),
                                         {0.0f, [&](const SearchStatus& s) { seen.push_back(s); }});
  const PointLayout second = best_pattern(1.0f, Room::rectangle(12.0f, 3.0f));
  expect_sound(first, 1.0f, 12.0f, 3.0f);
  EXPECT_LE(first.sensors.size(), 18u);
  EXPECT_FALSE(first.lattice);
  EXPECT_EQ(first.sensors, second.sensors);
  EXPECT_EQ(first.coverage.worst_distance, second.coverage.worst_distance);

  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().best, 19);
  for (std::size_t k = 1; k < seen.size(); ++k) {
    EXPECT_LE(seen[k].best, seen[k - 1].best);
    EXPECT_LT(seen[k].trying, seen[0].trying);
  }
  EXPECT_EQ(seen.back().best, static_cast<std::int64_t>(first.sensors.size()));
}

struct ShapedCase {
  const char* name;
  float r;
  Polygon shape;
  std::size_t sensors;
};

// T-shaped rooms, a bar 12 ranges by 2 on a stem 4 ranges square, where restarts alone stop at
// 21 sensors: leaving out each site of the last covering in turn, relocating the site of the
// smallest cell to the farthest point and pulling the sites to the centres of their cells finds
// 20, proven.
TEST(BestPattern, RelocatingSitesFindsOneFewerInTShapedRooms) {
  // clang-format off
  const ShapedCase cases[] = {
      // Range 7.5 m: relocating alone finds 20.
      {"T of 90 m", 7.5f,
       {{{0, 30}, {30, 30}, {30, 0}, {60, 0}, {60, 30}, {90, 30}, {90, 45}, {0, 45}}, {}}, 20},
      // The same in ranges at 5 m: relocating finds 20 only with the pulls to the centres.
      {"T of 60 m", 5.0f,
       {{{0, 20}, {20, 20}, {20, 0}, {40, 0}, {40, 20}, {60, 20}, {60, 30}, {0, 30}}, {}}, 20},
  };
  // clang-format on
  for (const ShapedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Room room = Room::polygon(c.shape);
    const PointLayout best = best_pattern(c.r, room);
    EXPECT_EQ(best.sensors.size(), c.sensors);
    EXPECT_TRUE(best.coverage.covered);
    EXPECT_TRUE(prove_coverage(c.r, room, best.sensors).covered);
    for (const Sensor& p : best.sensors) EXPECT_TRUE(room.contains({p.x, p.y}));
  }
}

// Lattices already laid out are taken as they are: the same answer as without them, in rooms
// searched and in rooms past the search, over rectangles and over any floor; and a known lattice
// is the one used, not laid out again.
TEST(BestPattern, TakesTheLatticesItIsGiven) {
  const Room l_shape = Room::polygon({{{0, 0}, {12, 0}, {12, 8}, {6, 8}, {6, 14}, {0, 14}}, {}});
  const struct {
    const char* name;
    float r;
    Room room;
    float clearance;
  } cases[] = {
      {"a rectangle searched", 5.3f, Room::rectangle(40.0f, 25.0f), 0.0f},
      {"a rectangle past the search", 1.0f, Room::rectangle(45.0f, 30.0f), 0.0f},
      {"an L over its floor", 3.0f, l_shape, 0.0f},
      {"a rectangle with a clearance", 5.3f, Room::rectangle(40.0f, 25.0f), 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PatternOptions options;
    options.clearance = c.clearance;
    const PointLayout square = square_pattern(c.r, c.room, options);
    const PointLayout hex = hex_pattern(c.r, c.room, options);
    const PointLayout alone = best_pattern(c.r, c.room, options);
    options.square = &square;
    options.hex = &hex;
    const PointLayout given = best_pattern(c.r, c.room, options);
    EXPECT_EQ(given.sensors, alone.sensors);
    EXPECT_EQ(given.coverage.worst_distance, alone.coverage.worst_distance);
  }

  // A known hex layout of one sensor off the middle, where the room's own lattices would never
  // put it, comes back as the answer: nothing is searched below one sensor.
  const Room room = Room::rectangle(4.0f, 3.0f);
  const std::vector<Sensor> middle{{1.0f, 1.0f}};
  const PointLayout one{false, middle, std::nullopt, prove_coverage(5.0f, room, middle)};
  const PointLayout none{true, {}, std::nullopt, {}};
  PatternOptions known;
  known.square = &none;
  known.hex = &one;
  const PointLayout taken = best_pattern(5.0f, room, known);
  EXPECT_EQ(taken.sensors, one.sensors);
}

}  // namespace
}  // namespace sensor_grid
