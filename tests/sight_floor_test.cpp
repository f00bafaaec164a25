#include "proof/sight_floor.h"

#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "sight_reference.h"

namespace sensor_grid::exact {
namespace {

using boost::multiprecision::cpp_rational;

// A room on whole mesh units: rings (the outline counterclockwise, holes clockwise) and walls.
struct Plan {
  std::vector<std::vector<reference::Pt>> rings;
  std::vector<reference::Wall> walls;
};

SightObstacles obstacles_of_plan(const Plan& plan) {
  SightObstacles obstacles;
  for (const auto& ring : plan.rings) {
    for (const reference::Pt& p : ring) {
      obstacles.floor.corners.push_back(
          {static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y)});
    }
    obstacles.floor.ring_ends.push_back(obstacles.floor.corners.size());
  }
  for (const reference::Wall& w : plan.walls) {
    obstacles.walls.push_back(
        {{static_cast<std::int32_t>(w.a.x), static_cast<std::int32_t>(w.a.y)},
         {static_cast<std::int32_t>(w.b.x), static_cast<std::int32_t>(w.b.y)}});
  }
  return obstacles;
}

// Checks the proof against the reference, for a small and for a large reach.
void expect_reference(const Plan& plan, const std::vector<reference::Pt>& sites, int k) {
  const reference::ReferenceWorst truth =
      reference::reference_worst({plan.rings, plan.walls}, sites, k, true);
  std::vector<IntPoint> points;
  for (const reference::Pt& p : sites) {
    points.push_back({static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y)});
  }
  for (const double reach : {1.0, 1e6}) {
    SCOPED_TRACE("reach " + std::to_string(reach));
    const Candidate worst = worst_kth_in_sight(obstacles_of_plan(plan), points, k, reach);
    if (truth.none_in_sight) {
      EXPECT_EQ(worst.distance, std::numeric_limits<double>::infinity());
      continue;
    }
    ASSERT_LT(worst.distance, std::numeric_limits<double>::infinity()) << "none in sight";
    // The distance is the square root of the true square, rounded up to a double.
    const cpp_rational d(worst.distance);
    const cpp_rational below(std::nextafter(worst.distance, 0.0));
    EXPECT_GE(d * d, truth.squared)
        << worst.distance << " at " << worst.x << ", " << worst.y << "; truth "
        << std::sqrt(truth.squared.convert_to<double>()) << " at " << truth.x << ", " << truth.y;
    EXPECT_LT(below * below, truth.squared) << worst.distance;
  }
}

std::vector<reference::Pt> square(long long x0, long long y0, long long x1, long long y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

std::vector<reference::Pt> column(long long x0, long long y0, long long x1, long long y1) {
  return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

TEST(SightFloor, CasesAgainstTheReference) {
  struct Case {
    const char* name;
    Plan plan;
    std::vector<reference::Pt> sites;
    int k;
  };
  const Case cases[] = {
      // Two offices and a door exactly as wide as the distance that matters.
      {"door",
       {{square(0, 0, 20, 10)}, {{{10, 0}, {10, 4}}, {{10, 8}, {10, 10}}}},
       {{5, 5}, {15, 5}},
       1},
      // The same door, each point in sight of two sensors.
      {"door, k 2",
       {{square(0, 0, 20, 10)}, {{{10, 0}, {10, 4}}, {{10, 8}, {10, 10}}}},
       {{5, 5}, {15, 5}, {10, 6}, {2, 2}},
       2},
      // A sensor standing on a wall's end.
      {"sensor on a wall end", {{square(0, 0, 12, 8)}, {{{6, 0}, {6, 5}}}}, {{6, 5}, {3, 3}}, 1},
      // Walls in line, with a gap between them.
      {"collinear walls",
       {{square(0, 0, 16, 8)}, {{{0, 4}, {5, 4}}, {{7, 4}, {11, 4}}}},
       {{3, 2}, {9, 6}, {14, 4}},
       1},
      // A corner behind a column that two sensors cannot both see.
      {"corner unseen by two",
       {{square(0, 0, 10, 10), column(6, 6, 8, 8)}, {}},
       {{2, 2}, {3, 8}, {8, 3}},
       2},
      // A shadow no sensor sees: none in sight.
      {"shadow", {{square(0, 0, 10, 10), column(4, 4, 6, 6)}, {}}, {{2, 2}}, 1},
      // The inner corner of an L blocks.
      {"L",
       {{{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}}, {}},
       {{8, 2}, {2, 8}, {2, 2}},
       1},
      // Walls that meet in a T and a sensor on the floor's edge.
      {"T walls",
       {{square(0, 0, 12, 12)}, {{{0, 6}, {8, 6}}, {{4, 6}, {4, 12}}}},
       {{0, 3}, {2, 9}, {8, 9}, {10, 2}},
       1},
      // The worst point between three sensors, away from every wall.
      {"open floor",
       {{square(0, 0, 40, 40)}, {}},
       {{2, 2}, {38, 4}, {20, 38}, {3, 37}, {37, 36}},
       1},
      // The same with a column that casts no shadow where it matters.
      {"open floor, column",
       {{square(0, 0, 40, 40), column(1, 18, 2, 19)}, {}},
       {{2, 2}, {38, 4}, {20, 38}, {3, 37}, {37, 36}, {21, 21}},
       2},
      // Three sensors at every point.
      {"three", {{square(0, 0, 9, 6)}, {}}, {{1, 1}, {8, 1}, {4, 5}, {1, 5}, {8, 5}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_reference(c.plan, c.sites, c.k);
  }
}

// Random rooms with a column and a wall, against the reference.
TEST(SightFloor, RandomRoomsAgainstTheReference) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coordinate(0, 10);
  for (int round = 0; round < 24; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Plan plan;
    plan.rings.push_back(square(0, 0, 10, 8));
    if (round % 2 == 0) plan.rings.push_back(column(6, 2, 7, 4));
    // A wall from the outline into the room.
    const long long at = 2 + coordinate(random) % 5;
    plan.walls.push_back({{at, 8}, {at, 8 - 2 - coordinate(random) % 4}});
    std::vector<reference::Pt> sites;
    const int count = 2 + round % 4;
    while (static_cast<int>(sites.size()) < count) {
      sites.push_back({coordinate(random), coordinate(random) % 9});
    }
    expect_reference(plan, sites, 1 + round % 3 % count);
  }
}

}  // namespace
}  // namespace sensor_grid::exact
