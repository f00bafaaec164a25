// The region each sensor sees, for drawing and for areas, and the hatching of the floor that too
// few sensors reach in sight.
#include "plan/seen_regions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/room.h"
#include "plan/sight_hatch.h"

namespace sensor_grid {
namespace {

Room square_room(std::vector<WallSegment> walls) {
  return Room::polygon({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {}}).with_sight(std::move(walls));
}

TEST(SeenRegions, AreaSeen) {
  struct Case {
    const char* name;
    Room room;
    Sensor sensor;
    double area;
  } cases[] = {
      // The west half and the triangle (5, 8), (5, 10), (6, 10) past the wall's end.
      {"a wall with a gap", square_room({{{5, 0}, {5, 8}, 1}}), {2, 2}, 51.0},
      // The same wall seen from its own line: nothing hides behind it.
      {"a wall in line", square_room({{{4, 4}, {6, 6}, 1}}), {2, 2}, 100.0},
      // Walls that cross at the middle, given whole: the sensor's quarter alone.
      {"walls that cross", square_room({{{0, 5}, {10, 5}, 1}, {{5, 0}, {5, 10}, 2}}), {2, 2}, 25.0},
      // The corner (4, 4) of an L hides its north arm but the triangle (0, 4), (4, 4), (0, 6).
      {"an L's corner",
       Room::polygon({{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, {}}).with_sight({}),
       {8, 2},
       44.0},
      // A column of 2 m by 2 m hides its shadow.
      // The rays past its south corners (4, 4) and (6, 4) reach the north wall at x = 1 and 9:
      // 30 square metres between them north of y = 4, the column's 4 among them.
      {"a column",
       Room::polygon({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{{4, 4}, {4, 6}, {6, 6}, {6, 4}}}})
           .with_sight({}),
       {5, 2},
       70.0},
      // Off the floor, nothing.
      {"in a column",
       Room::polygon({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{{4, 4}, {4, 6}, {6, 6}, {6, 4}}}})
           .with_sight({}),
       {5, 5},
       0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Ring> seen = seen_regions(c.room, std::vector<Sensor>{c.sensor});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(twice_signed_area(seen[0]) / 2, c.area, 1e-9);
  }
}

// Without sight each sensor sees the whole outline.
TEST(SeenRegions, WithoutSightTheOutline) {
  const Room room = Room::polygon({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {}});
  const std::vector<Ring> seen = seen_regions(room, std::vector<Sensor>{{2, 2}, {3, 3}});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], room.shape().outline);
}

// The hatching covers the floor that too few sensors reach in sight and nothing else: its
// lines lie where they should and add up, spaced, to the area.
TEST(SightHatch, LinesLieOutOfSight) {
  const Room room = square_room({{{5, 0}, {5, 8}, 1}});
  struct Case {
    const char* name;
    std::vector<Sensor> sensors;
    float range;
    int cover;
    double area;
  } cases[] = {
      {"one sensor", {{2, 2}}, 9.0f, 1, 49.0},
      // (2, 8) sees the strip north of the wall's end too: once is enough there.
      {"two sensors once", {{2, 2}, {2, 8}}, 9.0f, 1, 40.0},
      {"two sensors twice", {{2, 2}, {2, 8}}, 9.0f, 2, 49.0},
      // A range of 1 m reaches a disc's worth of the floor, a quarter of it off the floor.
      {"a short range", {{0, 0}}, 1.0f, 1, 100.0 - 3.14159265358979 / 4},
  };
  const double spacing = 0.02;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Segment> lines =
        hatch_out_of_sight(room, c.sensors, c.range, c.cover, spacing);
    double length = 0.0;
    for (const Segment& line : lines) {
      length += std::sqrt((line.to.x - line.from.x) * (line.to.x - line.from.x) +
                          (line.to.y - line.from.y) * (line.to.y - line.from.y));
      // Lines run x - y = c, north-east.
      EXPECT_NEAR(line.to.x - line.from.x, line.to.y - line.from.y, 1e-9);
      EXPECT_LT(line.from.x, line.to.x);
      if (c.range > 5.0f) {
        EXPECT_GE(line.from.x, 5.0 - 1e-9);
      }
    }
    // Lines spacing apart across the diagonal: each stands for spacing times its length.
    EXPECT_NEAR(length * spacing, c.area, c.area * 0.01);
  }
}

}  // namespace
}  // namespace sensor_grid
