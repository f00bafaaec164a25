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

// What every layout over a room promises: proven covered, every sensor on the floor and at
// least the clearance from every wall.
void expect_sound(const PointLayout& layout, float r, const Room& room, float clearance) {
  ASSERT_FALSE(layout.too_many);
  ASSERT_EQ(layout.shortfall, ClearanceShortfall::none);
  ASSERT_FALSE(layout.sensors.empty());
  EXPECT_TRUE(layout.coverage.covered);
  EXPECT_LE(layout.coverage.worst_distance, r);
  EXPECT_EQ(prove_coverage(r, room, layout.sensors).worst_distance, layout.coverage.worst_distance);
  const SensorPlaces places(room, clearance);
  for (const Sensor& p : layout.sensors) {
    SCOPED_TRACE(::testing::Message() << "sensor (" << p.x << ", " << p.y << ")");
    EXPECT_TRUE(room.contains({p.x, p.y}));
    EXPECT_TRUE(places.allows(p));
    EXPECT_GE(nearest_wall(room.shape(), p), clearance * (1.0L - 1e-15L));
  }
}

struct RoomCase {
  const char* name;
  Polygon shape;
  float r;
  float clearance;
  // The most sensors the lattices may need, from their first proven designs: a check that
  // they stay near the floor's measure, not a record.
  std::size_t at_most;
};

// Rooms of several shapes whose bounding box has its corner at the origin.
std::vector<RoomCase> shaped_rooms() {
  // clang-format off
  return {
      // A rectangle given as a polygon: the rectangle's designs (2 x 2 cells; 5 staggered).
      {"10 x 6 as a polygon", {rectangle(0, 0, 10, 6), {}}, 3.0f, 0.0f, 5},
      // The same with clearance: the cells' centres keep 1.5 m from the walls.
      {"10 x 6 with 0.5 m clearance", {rectangle(0, 0, 10, 6), {}}, 3.0f, 0.5f, 6},
      // An L: 20 x 8 with a wing of 14 x 4 above.
      {"L", {{{0, 0}, {20, 0}, {20, 8}, {14, 8}, {14, 12}, {0, 12}}, {}}, 5.0f, 0.0f, 9},
      {"L with clearance", {{{0, 0}, {20, 0}, {20, 8}, {14, 8}, {14, 12}, {0, 12}}, {}},
       5.0f, 0.5f, 10},
      // A U: two arms 5 m wide, 7 m apart, on a base 5 m deep.
      {"U", {{{0, 0}, {18, 0}, {18, 12}, {13, 12}, {13, 5}, {5, 5}, {5, 12}, {0, 12}}, {}},
       5.0f, 0.5f, 9},
      // A T: a bar of 18 x 4 on a stem 6 m wide.
      {"T", {{{6, 0}, {12, 0}, {12, 8}, {18, 8}, {18, 12}, {0, 12}, {0, 8}, {6, 8}}, {}},
       7.5f, 0.5f, 6},
      // A right triangle with sides of 12 and 9 m.
      {"triangle", {{{0, 0}, {12, 0}, {0, 9}}, {}}, 7.5f, 0.0f, 4},
      // A circle of 64 corners, radius 10 m.
      {"circle", {regular(64, 10, 10, 10), {}}, 5.0f, 0.5f, 12},
      // A hall of 30 x 20 with four columns of 0.6 m.
      {"hall with columns", {rectangle(0, 0, 30, 20),
                             {column(7.5, 5), column(22.5, 5), column(7.5, 15), column(22.5, 15)}},
       7.5f, 0.5f, 8},
      // A hole that leaves a ring 0.5 m wide, sensors 0.2 m from both its walls.
      {"thin ring", {rectangle(0, 0, 10, 10), {{{0.5, 0.5}, {0.5, 9.5}, {9.5, 9.5}, {9.5, 0.5}}}},
       5.0f, 0.2f, 8},
  };
  // clang-format on
}

TEST(PolygonPatterns, EverySensorOnTheFloorClearOfTheWallsAndCovered) {
  for (const RoomCase& c : shaped_rooms()) {
    SCOPED_TRACE(c.name);
    const Room room = Room::polygon(c.shape);
    const PatternOptions options{c.clearance, {}};
    const PointLayout square = square_pattern(c.r, room, options);
    const PointLayout hex = hex_pattern(c.r, room, options);
    {
      SCOPED_TRACE("square");
      expect_sound(square, c.r, room, c.clearance);
      EXPECT_LE(square.sensors.size(), c.at_most);
      EXPECT_FALSE(square.lattice);
    }
    {
      SCOPED_TRACE("hex");
      expect_sound(hex, c.r, room, c.clearance);
      EXPECT_LE(hex.sensors.size(), c.at_most);
    }
    const PointLayout best = pattern_info(Pattern::best).lay_out(c.r, room, options);
    {
      SCOPED_TRACE("best");
      expect_sound(best, c.r, room, c.clearance);
      EXPECT_LE(best.sensors.size(), square.sensors.size());
      EXPECT_LE(best.sensors.size(), hex.sensors.size());
      EXPECT_GE(static_cast<std::int64_t>(best.sensors.size()), fewest_possible_sensors(c.r, room));
    }
    // The same layout every time (the search's, once: it is the slowest).
    EXPECT_EQ(square_pattern(c.r, room, options).sensors, square.sensors);
    EXPECT_EQ(hex_pattern(c.r, room, options).sensors, hex.sensors);
    if (c.name == std::string("L with clearance")) {
      EXPECT_EQ(pattern_info(Pattern::best).lay_out(c.r, room, options).sensors, best.sensors);
    }
  }
}

// A rectangle far from the origin gets the layout of the same rectangle at the origin, moved.
TEST(PolygonPatterns, RectangleFarFromTheOrigin) {
  const Room far = Room::polygon({rectangle(1000, 2000, 1010, 2006), {}});
  const Room near = Room::polygon({rectangle(0, 0, 10, 6), {}});
  const std::vector<Sensor> middle{{1005.0f, 2003.0f}};
  if (prove_coverage(6.0f, far, middle).worst_distance > 6.0f) {
    GTEST_SKIP() << "the proof measures this room's box from the origin";
  }
  for (const auto pattern : {square_pattern, hex_pattern}) {
    const PointLayout moved = pattern(3.0f, far, {});
    const PointLayout at_origin = pattern(3.0f, near, {});
    expect_sound(moved, 3.0f, far, 0.0f);
    ASSERT_EQ(moved.sensors.size(), at_origin.sensors.size());
  }
}

struct ClearanceCase {
  const char* name;
  float r, l, b, clearance;
};

// Rectangles keep their designs when those keep the clearance, and otherwise lay a lattice
// over the floor shrunk by it; never nearer a wall than the clearance.
TEST(RectanglePatterns, KeepTheClearance) {
  // clang-format off
  const ClearanceCase cases[] = {
      // The cells' centres stand 1.5 m from the walls: the lattice as without clearance.
      {"cells clear already", 3.0f, 10.0f, 6.0f, 1.5f},
      // Staggered rows end on the walls: moved in.
      {"rows that end on the walls", 3.0f, 10.0f, 6.0f, 0.5f},
      // The heat detectors' hall, with the common 0.5 m.
      {"the hall", 5.3f, 40.0f, 25.0f, 0.5f},
      // A corridor barely wider than twice the clearance.
      {"a narrow corridor", 2.0f, 20.0f, 1.2f, 0.5f},
      // Exactly half the breadth: one row on the middle line, exactly clear of both walls.
      {"exactly half the breadth", 3.0f, 10.0f, 2.0f, 1.0f},
      // A clearance of a tenth of the range.
      {"large clearance", 1.0f, 7.0f, 5.0f, 0.1f},
  };
  // clang-format on
  for (const ClearanceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Room room = Room::rectangle(c.l, c.b);
    const PatternOptions options{c.clearance, {}};
    const PointLayout square = square_pattern(c.r, room, options);
    const PointLayout hex = hex_pattern(c.r, room, options);
    expect_sound(square, c.r, room, c.clearance);
    expect_sound(hex, c.r, room, c.clearance);
    const PointLayout best = pattern_info(Pattern::best).lay_out(c.r, room, options);
    expect_sound(best, c.r, room, c.clearance);
    EXPECT_LE(best.sensors.size(), std::min(square.sensors.size(), hex.sensors.size()));
  }
  // Cells whose centres are clear of the walls stay as they are.
  EXPECT_EQ(square_pattern(3.0f, Room::rectangle(10.0f, 6.0f), {1.5f, {}}).sensors,
            square_pattern(3.0f, Room::rectangle(10.0f, 6.0f)).sensors);
}

TEST(PolygonPatterns, ClearanceThatLeavesNothing) {
  const struct {
    const char* name;
    Room room;
    float r, clearance;
    ClearanceShortfall shortfall;
  } cases[] = {
      // More than half the breadth from both long walls.
      {"past half the breadth", Room::rectangle(10.0f, 2.0f), 3.0f, 1.25f,
       ClearanceShortfall::no_room},
      {"more than half", Room::polygon({rectangle(0, 0, 10, 2), {}}), 3.0f, 1.5f,
       ClearanceShortfall::no_room},
      // The point of a wedge lies 16 m from where a sensor may stand, beyond the range.
      {"a sharp wedge", Room::polygon({{{0, 0}, {20, 0}, {20, 1}}, {}}), 5.0f, 0.4f,
       ClearanceShortfall::out_of_reach},
      // A spike whose point lies a little farther than the search's goal from where sensors may
      // stand: once closing the gaps placed a sensor at the same place round after round.
      {"a spike just beyond reach",
       read_room("POLYGON((825.035 139.94, 816.432 141.825, 815.596 143.655, 815.725 149.22, "
                 "811.881 142.375, 809.942 144.621, 809.357 142.464, 801.895 144.076, "
                 "803.097 139.94, 804.334 136.814, 807.673 135.732, 809.464 134.104, "
                 "811.881 136.461, 816.11 129.73, 815.414 136.407, 815.98 138.242, "
                 "825.035 139.94))")
           .room,
       4.1f, 0.795f, ClearanceShortfall::out_of_reach},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto pattern : {square_pattern, hex_pattern}) {
      const PointLayout layout = pattern(c.r, c.room, {c.clearance, {}});
      EXPECT_EQ(layout.shortfall, c.shortfall);
      EXPECT_TRUE(layout.sensors.empty());
    }
  }
  PlanRequest request;
  request.pattern = Pattern::hex;
  request.clearance = 1.25f;
  EXPECT_EQ(plan_room(3.0f, 10.0f, 2.0f, request).refusal, Refusal::clearance_leaves_no_room);
  // The grid stands on the walls whatever the clearance.
  request.pattern = Pattern::grid;
  EXPECT_EQ(plan_room(3.0f, 10.0f, 2.0f, request).refusal, Refusal::none);
  request.pattern = Pattern::best;
  request.clearance = 0.4f;
  EXPECT_EQ(plan_room(5.0f, Room::polygon({{{0, 0}, {20, 0}, {20, 1}}, {}}), request).refusal,
            Refusal::clearance_out_of_reach);
}

// Exactly the clearance is allowed, a unit in the last place nearer is not.
TEST(SensorPlaces, ClearanceJudgedExactly) {
  // A right triangle whose long wall runs from (8, 6) to the origin: (3, 1) lies exactly 1 m
  // from it (|3x - 4y| / 5) and from the floor's wall y = 0.
  const Room room = Room::polygon({{{0, 0}, {8, 0}, {8, 6}}, {}});
  const SensorPlaces places(room, 1.0f);
  const float below = std::nextafter(1.0f, 0.0f);
  const float beyond = std::nextafter(3.0f, 4.0f);
  const float short_of = std::nextafter(3.0f, 0.0f);
  const struct {
    const char* name;
    Sensor sensor;
    bool allowed;
  } cases[] = {
      {"exactly 1 m from two walls", {3.0f, 1.0f}, true},
      {"a unit nearer the floor's wall", {3.0f, below}, false},
      {"a unit away from the long wall", {beyond, 1.0f}, true},
      {"a unit nearer the long wall", {short_of, 1.0f}, false},
      {"well inside", {6.0f, 2.0f}, true},
      {"on the long wall", {4.0f, 3.0f}, false},
      {"outside", {3.0f, 5.0f}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(places.allows(c.sensor), c.allowed);
  }
  // At the inner corner (14, 8) of an L the walls end: 0.7 m from both their lines, but 0.99 m
  // from the corner, is clear of 0.8 m; 0.71 m from the corner is not.
  const Room l_shape = Room::polygon({{{0, 0}, {20, 0}, {20, 8}, {14, 8}, {14, 12}, {0, 12}}, {}});
  const SensorPlaces inner(l_shape, 0.8f);
  EXPECT_TRUE(inner.allows({13.3f, 7.3f}));
  EXPECT_FALSE(inner.allows({13.5f, 7.5f}));
  // A clearance of 0 allows the walls themselves, and nothing beyond them.
  const SensorPlaces walls(room, 0.0f);
  EXPECT_TRUE(walls.allows({8.0f, 6.0f}));
  EXPECT_TRUE(walls.allows({4.0f, 3.0f}));
  EXPECT_FALSE(walls.allows({4.0f, std::nextafter(3.0f, 4.0f)}));
}

TEST(LowerBound, PolygonsByAreaAlone) {
  // 100 x 1 with range 1: 39 by area (100 / 2.598); a rectangle's length asks for 50.
  EXPECT_EQ(fewest_possible_sensors(1.0f, Room::rectangle(100.0f, 1.0f)), 50);
  EXPECT_EQ(fewest_possible_sensors(1.0f, Room::polygon({rectangle(0, 0, 100, 1), {}})), 39);
  // Holes are no floor: 30 x 20 less four columns, 598.56 m^2 over 146.14 m^2 a sensor.
  const Room hall =
      Room::polygon({rectangle(0, 0, 30, 20),
                     {column(7.5, 5), column(22.5, 5), column(7.5, 15), column(22.5, 15)}});
  EXPECT_EQ(fewest_possible_sensors(7.5f, hall), 5);
}

}  // namespace
}  // namespace sensor_grid
