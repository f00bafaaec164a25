#include "patterns/sight_cover.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "patterns/pattern.h"
#include "proof/sight_radius.h"

namespace sensor_grid {
namespace {

// Two offices of 10 m x 10 m side by side, a partition between them with a door 4 m wide.
Room two_offices() {
  return Room::rectangle(20.0f, 10.0f).with_sight({{{10, 0}, {10, 3}, 1}, {{10, 7}, {10, 10}, 1}});
}

// A hall with two columns whose shadows a lattice leaves unseen.
Room hall_with_columns() {
  Polygon shape{{{0, 0}, {24, 0}, {24, 12}, {0, 12}}, {}};
  shape.holes.push_back({{7, 5}, {7, 7}, {9, 7}, {9, 5}});
  shape.holes.push_back({{15, 5}, {15, 7}, {17, 7}, {17, 5}});
  return Room::polygon(shape).with_sight({});
}

// The worst distance to the k-th nearest sensor in sight, computed apart from the layout.
double worst_in_sight(const Room& room, const std::vector<Sensor>& sensors, int k) {
  std::vector<Point> sites;
  for (const Sensor& s : sensors) sites.push_back({s.x, s.y});
  return sight_covering_radius(room.shape(), room.walls(), sites, k, 1.0).distance;
}

TEST(SightCover, EveryPatternCoversInSight) {
  struct Case {
    const char* name;
    Room room;
    float r;
    int k;
  };
  const Case cases[] = {
      {"two offices", two_offices(), 4.0f, 1},
      {"two offices, two at every point", two_offices(), 5.0f, 2},
      {"hall with columns", hall_with_columns(), 4.0f, 1},
      {"two offices, three anchors", two_offices(), 8.0f, 3},
  };
  for (const Case& c : cases) {
    for (const Pattern pattern : {Pattern::square, Pattern::hex, Pattern::best}) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::string(pattern_info(pattern).name));
      PatternOptions options;
      options.cover = c.k;
      const PointLayout layout = pattern_info(pattern).lay_out(c.r, c.room, options);
      ASSERT_TRUE(layout.coverage.covered);
      EXPECT_EQ(layout.coverage.cover, c.k);
      EXPECT_LE(worst_in_sight(c.room, layout.sensors, c.k), c.r);
      std::set<std::pair<float, float>> places;
      for (const Sensor& s : layout.sensors) {
        EXPECT_TRUE(c.room.contains({s.x, s.y}));
        EXPECT_TRUE(places.insert({s.x, s.y}).second) << s.x << ", " << s.y << " twice";
      }
      // Without sight the same pattern needs no more sensors.
      const PointLayout open = pattern_info(pattern).lay_out(c.r, c.room.without_sight(), options);
      EXPECT_GE(layout.sensors.size(), open.sensors.size());
    }
  }
}

TEST(SightCover, CompletionAddsOnlyWhatSightNeeds) {
  const Room room = two_offices();
  PatternOptions options;
  // One sensor in the left office: the partition hides the corners of the right one beside the
  // door from it.
  const std::vector<Sensor> given{{5, 5}};
  EXPECT_EQ(worst_in_sight(room, given, 1), std::numeric_limits<double>::infinity());
  const PointLayout added = sight_completion(8.0f, room, given, options);
  ASSERT_TRUE(added.coverage.covered);
  EXPECT_FALSE(added.sensors.empty());
  std::vector<Sensor> all = given;
  all.insert(all.end(), added.sensors.begin(), added.sensors.end());
  EXPECT_LE(worst_in_sight(room, all, 1), 8.0);
  // What is covered gets nothing more.
  EXPECT_TRUE(sight_completion(8.0f, room, all, options).sensors.empty());
}

}  // namespace
}  // namespace sensor_grid

namespace sensor_grid {
namespace {

// Best in sight needs no more sensors than best gives each convex piece of the floor alone.
TEST(SightCover, BestNoWorseThanItsPieces) {
  struct Case {
    const char* name;
    Room room;
    std::vector<Room> pieces;
    float r;
    int k;
  };
  const Case cases[] = {
      // The two offices, each a square of 10 m.
      {"two offices", two_offices(), {Room::rectangle(10, 10), Room::rectangle(10, 10)}, 4.0f, 1},
      {"two offices, two at every point",
       two_offices(),
       {Room::rectangle(10, 10), Room::rectangle(10, 10)},
       5.0f,
       2},
      // The hall cut into the strips beside and between its columns.
      {"hall",
       hall_with_columns(),
       {Room::rectangle(24, 5), Room::rectangle(24, 5), Room::rectangle(7, 2),
        Room::rectangle(6, 2), Room::rectangle(7, 2)},
       4.0f,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PatternOptions options;
    options.cover = c.k;
    const PointLayout whole = pattern_info(Pattern::best).lay_out(c.r, c.room, options);
    std::size_t sum = 0;
    for (const Room& piece : c.pieces) {
      sum += pattern_info(Pattern::best).lay_out(c.r, piece, options).sensors.size();
    }
    EXPECT_LE(whole.sensors.size(), sum);
  }
}

}  // namespace
}  // namespace sensor_grid

namespace sensor_grid {
namespace {

// Walls that stray a little beyond the floor, or cross one another, are proven as if cut
// there.
TEST(SightCover, WallsBeyondTheFloorAreCut) {
  const Polygon room{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {}};
  const auto worst = [&](std::vector<Point> sites, std::vector<WallSegment> walls) {
    return sight_covering_radius(room, walls, sites, 1, 5.0).distance;
  };
  // The wall hides the foot of its right side from the sensor on the left.
  const std::vector<Point> two{{2, 5}, {9, 9}};
  const double cut = worst(two, {{{5, 0}, {5, 6}, 1}});
  EXPECT_EQ(worst(two, {{{5, -1e-6}, {5, 6}, 1}}), cut);
  EXPECT_GT(cut, worst(two, {}));
  // Two walls that cross in an X block as four, one sensor in each quarter.
  const std::vector<Point> four{{2, 5}, {8, 5}, {5, 9}, {5, 1}};
  const std::vector<WallSegment> x{{{1, 1}, {9, 7}, 1}, {{1, 7}, {9, 1}, 2}};
  const std::vector<WallSegment> pieces{
      {{1, 1}, {5, 4}, 1}, {{5, 4}, {9, 7}, 1}, {{1, 7}, {5, 4}, 2}, {{5, 4}, {9, 1}, 2}};
  EXPECT_EQ(worst(four, x), worst(four, pieces));
  EXPECT_LT(worst(four, x), std::numeric_limits<double>::infinity());
  // Without sensors above and below the X, the points just above and below it are unseen.
  EXPECT_EQ(worst({{2, 5}, {8, 5}}, x), std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace sensor_grid
