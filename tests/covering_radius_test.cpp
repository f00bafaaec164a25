#include "proof/covering_radius.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/room.h"
#include "core/sensor.h"
#include "proof/coverage.h"
#include "slow_covering_radius.h"

namespace sensor_grid {
namespace {

using testing::slow_covering_radius;

constexpr double inf = std::numeric_limits<double>::infinity();
const long double root2 = std::sqrt(2.0L);

// Checks a covering radius against the true value, known to within `slack`: never below it,
// and at most one single-precision step above it once both are rounded up to single precision.
void expect_tight(const Box& box, std::span<const Point> sites, long double truth,
                  long double slack) {
  const CoveringRadius fast = covering_radius(box, sites);
  EXPECT_GE(static_cast<long double>(fast.distance), truth - slack);
  const float allowed = std::nextafter(round_up_to_float(static_cast<double>(truth + slack)),
                                       std::numeric_limits<float>::infinity());
  EXPECT_LE(round_up_to_float(fast.distance), allowed)
      << "fast " << fast.distance << ", true " << static_cast<double>(truth);
  // The worst point found is about as far from its nearest site, as far as a point so far
  // from the origin can be told in double precision.
  long double seen = std::numeric_limits<long double>::infinity();
  for (const Point& s : sites) {
    seen = std::min(seen, std::hypot(static_cast<long double>(fast.where.x) - s.x,
                                     static_cast<long double>(fast.where.y) - s.y));
  }
  const long double extent = std::abs(static_cast<long double>(box.x1) - box.x0) +
                             std::abs(static_cast<long double>(box.y1) - box.y0);
  const double resolution = (std::abs(fast.where.x) + std::abs(fast.where.y)) * 0x1p-50;
  EXPECT_NEAR(static_cast<double>(seen), static_cast<double>(truth),
              static_cast<double>(1e-6L * (truth + extent)) + resolution);
  EXPECT_GE(fast.where.x, std::min(box.x0, box.x1));
  EXPECT_LE(fast.where.x, std::max(box.x0, box.x1));
  EXPECT_GE(fast.where.y, std::min(box.y0, box.y1));
  EXPECT_LE(fast.where.y, std::max(box.y0, box.y1));
}

struct HandCase {
  const char* name;
  Box box;
  std::vector<Point> sites;
  long double expected;
};

// A distance that is a double comes out exactly, wherever the worst point lies: a range equal to
// it covers.
TEST(CoveringRadius, ExactDistancesStayExact) {
  const struct {
    const char* name;
    Box box;
    std::vector<Point> sites;
    double distance;
  } cases[] = {
      // At the corners.
      {"a corner, 3-4-5", {0, 0, 8, 6}, {{4, 3}}, 5.0},
      {"a corner, in fractions", {0, 0, 0.75, 1}, {{0, 0}}, 1.25},
      // Where the bisector of (1, 0) and (3, 0) crosses the floor of a room with no breadth.
      {"a wall crossing, 1 and 3 in 4 x 0", {0, 0, 4, 0}, {{1, 0}, {3, 0}}, 1.0},
      // Two 8 x 6 cells: the corners and the crossings at (8, 0) and (8, 6).
      {"wall crossings, two cells of 8 x 6", {0, 0, 16, 6}, {{4, 3}, {12, 3}}, 5.0},
      // 2 x 2 cells of 6 x 8: the middle is a vertex of four cells, 5 from each centre.
      {"a Voronoi vertex, 2 x 2 cells of 6 x 8",
       {0, 0, 12, 16},
       {{3, 4}, {9, 4}, {3, 12}, {9, 12}},
       5.0},
      // A Voronoi vertex inside, off every wall: (0, 0), (6, 0) and (0, 8) meet at (3, 4).
      {"a circumcentre", {0, 0, 6, 8}, {{0, 0}, {6, 0}, {0, 8}, {6, 8}}, 5.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(covering_radius(c.box, c.sites).distance, c.distance);
  }
}

// A distance that is not a double comes out as the smallest double above it, whether the
// nearest double lies above or below it.
TEST(CoveringRadius, OtherDistancesRoundedUpByOneDouble) {
  const Point origin[] = {{0, 0}};
  for (int a = 1; a <= 12; ++a) {
    for (int b = 0; b <= a; ++b) {
      SCOPED_TRACE(std::to_string(a) + " x " + std::to_string(b));
      const long double truth = std::sqrt(static_cast<long double>(a * a + b * b));
      const double found = covering_radius({0, 0, double(a), double(b)}, origin).distance;
      EXPECT_GE(found, truth);
      EXPECT_LT(std::nextafter(found, 0.0), truth);
    }
  }
}

TEST(CoveringRadius, HandCheckedCases) {
  const double tiny = 1e-30;
  const double huge = 3.4e38;
  // clang-format off
  const HandCase cases[] = {
      // One site in the centre of a square: half the diagonal, at the corners.
      {"centre of a square", {0, 0, 2, 2}, {{1, 1}}, root2},
      // One site in a corner: the whole diagonal of a 3-4-5 box.
      {"corner of a 3 x 4 box", {0, 0, 3, 4}, {{0, 0}}, 5},
      // Two sites: the corners and the bisector's ends tie at sqrt(0.5).
      {"two sites", {0, 0, 2, 1}, {{0.5, 0.5}, {1.5, 0.5}}, std::sqrt(0.5L)},
      // Two sites on the floor: their bisector meets the ceiling farther than any corner.
      {"two sites, bisector on the wall", {0, 0, 3, 1.5}, {{0.5, 0}, {2.5, 0}},
       std::sqrt(3.25L)},
      // A 2 x 2 cell-centre lattice: four co-circular sites around the middle.
      {"2 x 2 cell centres", {0, 0, 2, 2}, {{0.5, 0.5}, {1.5, 0.5}, {0.5, 1.5}, {1.5, 1.5}},
       std::sqrt(0.5L)},
      // A 3 x 3 lattice on the corners of unit cells: four co-circular sites around each cell.
      {"3 x 3 lattice", {0, 0, 2, 2},
       {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
       std::sqrt(0.5L)},
      // Four sites on a circle around the middle, and the corners just as far.
      {"four on a circle", {0, 0, 2, 2}, {{0, 1}, {2, 1}, {1, 0}, {1, 2}}, 1},
      // The circumcentre of (0,0), (2,0), (1,1) lies on the floor.
      {"circumcentre on the wall", {0, 0, 2, 1}, {{0, 0}, {2, 0}, {1, 1}, {0, 1}, {2, 1}}, 1},
      // Collinear sites along the floor: the ceiling midway between two of them.
      {"collinear", {0, 0, 3, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, std::sqrt(1.25L)},
      // Collinear sites along a diagonal: no Voronoi vertex at all.
      {"collinear diagonal", {0, 0, 4, 4}, {{0, 0}, {2, 2}, {4, 4}}, std::sqrt(8.0L)},
      // One site outside: the farthest corner.
      {"one outside", {0, 0, 1, 1}, {{-1, 0.5}}, std::sqrt(4.25L)},
      // Two sites outside on either side: their bisector across the box.
      {"two outside", {0, 0, 1, 1}, {{-1, 0.5}, {2, 0.5}}, std::sqrt(2.5L)},
      // A site far outside does not hide the one inside.
      {"far site ignored", {0, 0, 2, 2}, {{1, 1}, {1e30, -1e30}}, root2},
      // The same site three times, and a lattice with repeats.
      {"repeated site", {0, 0, 2, 2}, {{1, 1}, {1, 1}, {1, 1}}, root2},
      {"repeated lattice", {0, 0, 2, 2},
       {{0.5, 0.5}, {1.5, 0.5}, {0.5, 0.5}, {0.5, 1.5}, {1.5, 1.5}, {1.5, 0.5}},
       std::sqrt(0.5L)},
      // A box that is a point, and one that is a segment with a site off it.
      {"point box", {1, 1, 1, 1}, {{4, 5}}, 5},
      {"point box on a site", {1, 1, 1, 1}, {{1, 1}, {3, 3}}, 0},
      {"segment box", {0, 0, 6, 0}, {{1, 1}, {5, 1}}, std::sqrt(5.0L)},
      {"vertical segment box", {2, -3, 2, 3}, {{2, -3}, {2, 3}}, 3},
      // Corners given in either order describe the same box.
      {"reversed corners", {2, 2, 0, 0}, {{1, 1}}, root2},
      // Huge and tiny magnitudes, exactly scaled.
      {"scaled by 2^100", {0, 0, 0x1p101, 0x1p101}, {{0x1p100, 0x1p100}}, root2 * 0x1p100L},
      {"scaled by 2^-100", {0, 0, 0x1p-99, 0x1p-99}, {{0x1p-100, 0x1p-100}},
       root2 * 0x1p-100L},
      {"scaled by 2^700", {0, 0, 0x1p701, 0x1p701}, {{0x1p700, 0x1p700}}, root2 * 0x1p700L},
      {"largest floats", {0, 0, huge, huge / 4}, {{huge / 2, huge / 8}},
       std::hypot(static_cast<long double>(huge / 2), static_cast<long double>(huge / 8))},
      {"tiny box", {0, 0, tiny, tiny}, {{tiny / 2, tiny / 2}}, root2 * (tiny / 2)},
      {"tiny box far from the origin", {1, 1, 1 + 0x1p-40, 1 + 0x1p-40}, {{1, 1}},
       root2 * 0x1p-40L},
      // Found by the fuzzer: a subnormal distance, rounded down when scaled from the grid.
      {"subnormal site", {0, 0, 0, 0}, {{0x0.000000028f9p-1022, 0x0.028f9002p-1022}},
       std::hypot(static_cast<long double>(0x0.000000028f9p-1022),
                  static_cast<long double>(0x0.028f9002p-1022))},
      {"tiny and huge sites", {0, 0, 1, 1}, {{tiny, tiny}, {huge, huge}},
       std::hypot(1.0L - tiny, 1.0L - tiny)},
      {"sites on both sides of a huge box", {-huge, -1, huge, 1}, {{-huge, 0}, {huge, 0}},
       std::hypot(static_cast<long double>(huge), 1.0L)},
  };
  // clang-format on
  for (const HandCase& c : cases) {
    SCOPED_TRACE(c.name);
    expect_tight(c.box, c.sites, c.expected, c.expected * 0x1p-60L);
    EXPECT_NEAR(static_cast<double>(slow_covering_radius(c.box, c.sites)),
                static_cast<double>(c.expected), static_cast<double>(c.expected) * 1e-15);
  }
}

TEST(CoveringRadius, NoSitesCoverNothing) {
  const CoveringRadius worst = covering_radius({0, 0, 1, 1}, {});
  EXPECT_EQ(worst.distance, inf);
}

// Staggered rows `spacing` apart over a room, every `skip`-th left out (none for 0), none
// within `hole` of the room's centre, each moved by up to `jitter` of the spacing.
std::vector<Sensor> many_sensors(float length, float breadth, double spacing, int skip, double hole,
                                 double jitter) {
  std::vector<Sensor> sensors;
  std::uint64_t state = 88172645463325252u;
  const auto random = [&] {  // xorshift: the same numbers on every platform
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<double>(state >> 11) * 0x1p-53 - 0.5;
  };
  const double row_spacing = spacing * std::sqrt(3.0) / 2;
  int k = 0;
  int row = 0;
  for (double y = 0; y <= breadth; y += row_spacing, ++row) {
    for (double x = row % 2 == 0 ? 0 : spacing / 2; x <= length; x += spacing) {
      const double dx = jitter * spacing * random();
      const double dy = jitter * spacing * random();
      if (skip != 0 && ++k % skip == 0) continue;
      if (std::hypot(x - length / 2, y - breadth / 2) < hole) continue;
      sensors.push_back({static_cast<float>(std::clamp(x + dx, 0.0, double{length})),
                         static_cast<float>(std::clamp(y + dy, 0.0, double{breadth}))});
    }
  }
  return sensors;
}

struct ManyCase {
  const char* name;
  float length;
  float breadth;
  double spacing;
  int skip;
  double hole;
  double jitter;
  Coverage expected;
};

// Tens of thousands of sensors, enough for the diagram to be made tile by tile and for the
// pieces that cannot hold the worst point to be left out: the figures, bit for bit, are those
// of one diagram over the whole room with every piece measured.
TEST(CoveringRadius, ManySensorsGiveTheSameFigures) {
  const ManyCase cases[] = {
      // Every 997th left out: the worst point lies at a wall.
      {"gaps",
       400,
       250,
       1.7,
       997,
       0,
       0,
       {0x1.09ae72p+1f, 0x1.09ae70cda8714p+1, {0x1.0e4cccp+7, 0x1.f4p+7}, false}},
      // Every sensor moved a little, off every mesh.
      {"jittered",
       400,
       250,
       1.7,
       0,
       0,
       0.2,
       {0x1.ae4f1p+0f, 0x1.ae4f0e5daf46cp+0, {0x1.9p+8, 0x1.f4p+7}, false}},
      // An empty disc wider than a tile's first reach: the worst point is inside.
      {"hole",
       400,
       250,
       1.7,
       0,
       6,
       0,
       {0x1.83c9aap+2f, 0x1.83c9a8f2a1ae3p+2, {0x1.90111p+7, 0x1.f3e88ap+6}, false}},
      {"rows",
       250,
       400,
       1.3,
       0,
       0,
       0,
       {0x1.19b572p+0f, 0x1.19b571065e55bp+0, {0x1.f4p+7, 0x1.9p+8}, false}},
  };
  for (const ManyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Sensor> sensors =
        many_sensors(c.length, c.breadth, c.spacing, c.skip, c.hole, c.jitter);
    const Coverage found = prove_coverage(1.0f, Room::rectangle(c.length, c.breadth), sensors);
    EXPECT_EQ(found.worst_distance, c.expected.worst_distance);
    EXPECT_EQ(found.worst_bound, c.expected.worst_bound);
    EXPECT_EQ(found.worst_point.x, c.expected.worst_point.x);
    EXPECT_EQ(found.worst_point.y, c.expected.worst_point.y);
  }
}

// Random layouts of a few sites, against the brute force.
class RandomLayouts : public ::testing::Test {
 protected:
  std::mt19937_64 random_{20240611};

  double uniform(double lo, double hi) {
    return lo + (hi - lo) * std::uniform_real_distribution<double>(0.0, 1.0)(random_);
  }
  int integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

  // A box with sides up to `side`, sometimes without width or height.
  Box box(double side) {
    const double l = integer(0, 9) == 0 ? 0.0 : uniform(0, side);
    const double b = integer(0, 9) == 0 ? 0.0 : uniform(0, side);
    return {0, 0, l, b};
  }

  void check(const Box& box, std::span<const Point> sites) {
    const long double truth = slow_covering_radius(box, sites);
    long double magnitude = 0;
    for (const Point& s : sites) {
      magnitude = std::max({magnitude, std::abs(static_cast<long double>(s.x) - box.x0),
                            std::abs(static_cast<long double>(s.y) - box.y0)});
    }
    expect_tight(box, sites, truth, truth * 0x1p-56L + magnitude * 0x1p-58L);
  }
};

TEST_F(RandomLayouts, AnywhereAroundTheBox) {
  for (int trial = 0; trial < 600; ++trial) {
    const Box b = box(integer(0, 1) ? 10.0 : 1000.0);
    const double margin = 0.2 * std::max(b.x1, b.y1) + 1e-3;
    std::vector<Point> sites(static_cast<std::size_t>(integer(1, 24)));
    for (Point& s : sites) {
      s = {uniform(-margin, b.x1 + margin), uniform(-margin, b.y1 + margin)};
    }
    SCOPED_TRACE("trial " + std::to_string(trial));
    check(b, sites);
  }
}

TEST_F(RandomLayouts, SnappedToCoarseGrids) {
  // Few grid points for many sites: repeats, collinear rows and co-circular quadruples.
  for (int trial = 0; trial < 1500; ++trial) {
    const int cells = integer(1, 6);
    const double step = std::ldexp(1.0, integer(-3, 3)) * (integer(0, 3) == 0 ? 0.1 : 1.0);
    const Box b{0, 0, step * integer(0, cells), step * integer(0, cells)};
    std::vector<Point> sites(static_cast<std::size_t>(integer(1, 20)));
    for (Point& s : sites) {
      s = {step * integer(-1, cells + 1), step * integer(-1, cells + 1)};
    }
    SCOPED_TRACE("trial " + std::to_string(trial));
    check(b, sites);
  }
}

TEST_F(RandomLayouts, LatticesInRoomsOfEveryScale) {
  // Rows of cell centres in long, thin and square rooms, from 1e-30 to 1e30 metres, and the
  // same sites written as single-precision numbers.
  for (int trial = 0; trial < 400; ++trial) {
    const double scale = std::pow(10.0, integer(-30, 30));
    const int nx = integer(1, 15);
    const int ny = integer(1, std::max(1, 30 / nx));
    const Box b{0, 0, uniform(0.1, 50) * scale, uniform(0.1, 50) * scale};
    std::vector<Point> sites;
    for (int i = 0; i < nx; ++i) {
      for (int j = 0; j < ny; ++j) {
        sites.push_back({b.x1 * (2 * i + 1) / (2 * nx), b.y1 * (2 * j + 1) / (2 * ny)});
      }
    }
    if (trial % 2 == 0) {
      for (Point& s : sites) {
        s = {static_cast<float>(s.x), static_cast<float>(s.y)};
      }
    }
    SCOPED_TRACE("trial " + std::to_string(trial));
    check(b, sites);
  }
}

TEST_F(RandomLayouts, LongRooms) {
  // A row of 20 to 30 sites along a room a hair shorter than a power of two, off every binary
  // grid: the grid over the whole room is as coarse as it gets beside the covering radius, and
  // pieces of the room get finer grids. Without them, several trials come out more than
  // 2^-25 above the truth.
  for (int trial = 0; trial < 300; ++trial) {
    const int n = integer(20, 30);
    const Box b{0, 0, std::ldexp(1 - 1e-9 * uniform(0, 1), integer(-3, 12)), 0};
    std::vector<Point> sites;
    for (int i = 0; i < n; ++i) {
      sites.push_back(
          {b.x1 * ((2 * i + 1) / (2.0 * n) + uniform(-5e-7, 5e-7)), b.x1 * uniform(-5e-10, 5e-10)});
    }
    SCOPED_TRACE("trial " + std::to_string(trial));
    check(b, sites);
    const long double truth = slow_covering_radius(b, sites);
    EXPECT_LE(covering_radius(b, sites).distance, truth + truth * 0x1p-25L);
  }
}

TEST_F(RandomLayouts, FarFromTheOrigin) {
  // A small room with its corner far out: the grid must follow the room, not the origin.
  for (int trial = 0; trial < 300; ++trial) {
    const double offset = std::pow(10.0, integer(0, 12)) * (integer(0, 1) ? 1 : -1);
    const double side = uniform(0.5, 5);
    const Box b{offset, -offset, offset + side, -offset + side / 2};
    std::vector<Point> sites(static_cast<std::size_t>(integer(1, 16)));
    for (Point& s : sites) {
      s = {uniform(b.x0, b.x1), uniform(b.y0, b.y1)};
    }
    SCOPED_TRACE("trial " + std::to_string(trial));
    check(b, sites);
  }
}

}  // namespace
}  // namespace sensor_grid
