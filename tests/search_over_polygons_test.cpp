// The search's geometry over a floor of any shape: its uncovered area and covering radius
// against counting on a fine grid, its simplified floor, and the bound of its work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "input/room_reading.h"
#include "patterns/clearance.h"
#include "patterns/lower_bound.h"
#include "patterns/patterns.h"
#include "plan/plan.h"
#include "proof/coverage.h"
#include "search/clipped_cells.h"
#include "search/region.h"
#include "search/uncovered_area.h"
#include "support/polygon_rings.h"

namespace sensor_grid {
namespace {

using namespace sensor_grid::testing;

// The search's geometry over a floor of any shape, against counting on a fine grid.
TEST(SearchOverPolygons, UncoveredAreaAndCoveringRadius) {
  const struct {
    const char* name;
    Polygon floor;
    std::vector<Point> sites;
    double rho;
  } cases[] = {
      // An L whose two arms a site's convex cell spans.
      {"L", {{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}, {}}, {{0.5, 0.5}, {3, 0.5}}, 1.5},
      // A U whose gap cuts one site's cell in two.
      {"U",
       {{{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}, {}},
       {{2.5, 0.5}, {0.5, 2.5}},
       1.2},
      // A square with a hole, sites on either side of it.
      {"hole",
       {rectangle(0, 0, 4, 4), {{{1, 1}, {1, 3}, {3, 3}, {3, 1}}}},
       {{0.5, 2}, {3.5, 2}},
       1.8},
      // Four cells that meet in the middle of the hole, at a corner that is no floor.
      {"cells meeting in a hole",
       {rectangle(0, 0, 4, 4), {{{1, 1}, {1, 3}, {3, 3}, {3, 1}}}},
       {{0.5, 0.5}, {3.5, 0.5}, {0.5, 3.5}, {3.5, 3.5}},
       1.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Region floor({c.floor});
    ClippedCells cells;
    cells.build(c.sites, floor);
    std::vector<Point> gradient(c.sites.size());
    const double area = uncovered_area(cells, c.sites, c.rho, gradient);
    const double radius = approximate_covering_radius(cells, c.sites);
    // Midpoints of a grid of 1/400 m squares.
    const int steps = 400;
    double counted = 0.0;
    double farthest = 0.0;
    const Box box = floor.bounds();
    for (double x = box.x0 + 0.5 / steps; x < box.x1; x += 1.0 / steps) {
      for (double y = box.y0 + 0.5 / steps; y < box.y1; y += 1.0 / steps) {
        if (!floor.contains({x, y})) continue;
        double nearest = std::numeric_limits<double>::infinity();
        for (const Point& s : c.sites) nearest = std::min(nearest, std::hypot(x - s.x, y - s.y));
        if (nearest > c.rho) counted += 1.0 / (steps * steps);
        farthest = std::max(farthest, nearest);
      }
    }
    EXPECT_NEAR(area, counted, 0.01);
    EXPECT_GE(radius, farthest);
    EXPECT_LE(radius, farthest + 0.01);
  }
}

// The floor the search sees in place of one of many corners: fewer corners, and every corner
// given within the tolerance of a wall kept; a ring too small to keep three corners stays whole.
TEST(SearchOverPolygons, SimplifiedFloor) {
  const struct {
    const char* name;
    Polygon floor;
    double tolerance;
    std::size_t most;  // corners at most after simplifying
  } cases[] = {
      // Sagitta 10 (1 - cos(pi / n)) is below 1e-3 for n >= 223.
      {"a circle of 10,000 corners", {regular(10000, 0, 0, 10), {}}, 1e-3, 400},
      {"an L keeps its corners",
       {{{0, 0}, {12, 0}, {12, 8}, {6, 8}, {6, 14}, {0, 14}}, {}},
       1e-3,
       6},
      {"a column smaller than the tolerance stays",
       {rectangle(0, 0, 30, 20), {column(10, 10)}},
       1.0,
       8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Polygon> given{c.floor};
    const std::vector<Polygon> result = simplified(given, c.tolerance);
    ASSERT_EQ(result.size(), 1u);
    ASSERT_EQ(result[0].holes.size(), c.floor.holes.size());
    EXPECT_LE(corner_count(result), c.most);
    std::vector<const Ring*> rings{&c.floor.outline};
    for (const Ring& hole : c.floor.holes) rings.push_back(&hole);
    for (const Ring* ring : rings) {
      for (const Point& corner : *ring) {
        const Sensor at{static_cast<float>(corner.x), static_cast<float>(corner.y)};
        EXPECT_LE(nearest_wall(result[0], at), c.tolerance + 1e-6) << corner.x << " " << corner.y;
      }
    }
  }
}

}  // namespace
}  // namespace sensor_grid

namespace sensor_grid {
namespace {

// A wall of 300 deep teeth stops the search at the bound of its work: it answers at once with
// the fewest it proved, never more than the lattices, and says that it stopped.
TEST(SearchOverPolygons, StopsAtTheBoundOfItsWork) {
  Ring teeth;
  for (int k = 0; k < 600; ++k) {
    const double angle = std::numbers::pi * k / 300.0;
    const double radius = k % 2 == 0 ? 10.0 : 13.0;
    teeth.push_back({static_cast<float>(radius * std::cos(angle)),
                     static_cast<float>(radius * std::sin(angle))});
  }
  const Room room = Room::polygon({teeth, {}});
  const PointLayout best = best_pattern(2.0f, room);
  EXPECT_TRUE(best.cut_short);
  EXPECT_TRUE(best.coverage.covered);
  EXPECT_TRUE(prove_coverage(2.0f, room, best.sensors).covered);
  EXPECT_LT(best.sensors.size(), hex_pattern(2.0f, room).sensors.size());
  // Rooms of a few corners are searched to the end.
  EXPECT_FALSE(
      best_pattern(2.0f, Room::polygon({{{0, 0}, {12, 0}, {12, 8}, {0, 8}}, {}})).cut_short);
}

}  // namespace
}  // namespace sensor_grid
