// Checking the sensors already in a room with the proof and the uncovered area, and completing
// them with the fewest more.
#include "plan/sensor_check.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "patterns/clearance.h"
#include "patterns/completion.h"
#include "patterns/patterns.h"
#include "proof/coverage.h"
#include "support/office_room.h"
#include "support/sampled_area.h"

namespace sensor_grid {
namespace {

using namespace sensor_grid::testing;

PlanRequest asking(Pattern pattern) {
  PlanRequest request;
  request.pattern = pattern;
  return request;
}

// The sensors of the hex pattern for a rectangle.
std::vector<Sensor> hex_sensors(float r, float l, float b) {
  return hex_pattern(r, Room::rectangle(l, b)).sensors;
}

struct CheckCase {
  const char* name;
  float r, l, b;
  std::vector<Sensor> given;
  bool covered;
  // The sensors that completion adds.
  std::size_t added;
};

TEST(SensorCheck, ChecksAndCompletes) {
  std::vector<Sensor> hex_less_one = hex_sensors(5.3f, 40.0f, 25.0f);
  hex_less_one.erase(hex_less_one.begin() + 7);
  std::vector<Sensor> small_hex_less_one = hex_sensors(3.0f, 10.0f, 6.0f);
  small_hex_less_one.erase(small_hex_less_one.begin() + 2);
  std::vector<Sensor> grid_hall;
  for (int i = 0; i <= 10; ++i) {
    for (int j = 0; j <= 6; ++j)
      grid_hall.push_back({4.0f * static_cast<float>(i), 25.0f / 6 * static_cast<float>(j)});
  }
  const CheckCase cases[] = {
      // The hex pattern covers on its own: nothing to add.
      {"hex covers", 3.0f, 10.0f, 6.0f, hex_sensors(3.0f, 10.0f, 6.0f), true, 0},
      // A dense grid of 77 covers the hall too.
      {"dense grid", 5.3f, 40.0f, 25.0f, grid_hall, true, 0},
      // One sensor taken out of a hex layout: one is added.
      {"hex less one, hall", 5.3f, 40.0f, 25.0f, hex_less_one, false, 1},
      {"hex less one, small", 3.0f, 10.0f, 6.0f, small_hex_less_one, false, 1},
      // Four centres of 5 x 3 cells less the one by the far corner: a gap in that corner.
      {"corner gap", 3.0f, 10.0f, 6.0f, {{2.5f, 1.5f}, {7.5f, 1.5f}, {2.5f, 4.5f}}, false, 1},
      // No sensors at all: the room is uncovered, and completion lays it out afresh with no
      // more than the hex pattern.
      {"none", 3.0f, 10.0f, 6.0f, {}, false, 4},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Room room = Room::rectangle(c.l, c.b);
    const CheckResult check = check_sensors(c.r, c.l, c.b, c.given, asking(Pattern::grid));
    ASSERT_EQ(check.refusal, Refusal::none);
    EXPECT_EQ(check.check.coverage.covered, c.covered);
    EXPECT_EQ(check.check.added(), 0u);
    EXPECT_EQ(check.check.sensors, c.given);
    if (c.covered) {
      EXPECT_EQ(check.check.uncovered_area, 0.0);
    } else {
      EXPECT_GT(check.check.uncovered_area, 0.0);
      EXPECT_NEAR(check.check.uncovered_area, sampled_uncovered_area(room, c.given, c.r),
                  1e-3 * room.area());
    }

    // The sides typed the other way round make the same room, the longer along x.
    const CheckResult turned = check_sensors(c.r, c.b, c.l, c.given, asking(Pattern::grid));
    ASSERT_EQ(turned.refusal, Refusal::none);
    EXPECT_EQ(turned.check.room.length(), c.l);
    EXPECT_EQ(turned.check.room.breadth(), c.b);
    EXPECT_EQ(turned.check.coverage.worst_bound, check.check.coverage.worst_bound);
    EXPECT_EQ(turned.check.uncovered_area, check.check.uncovered_area);

    const CheckResult completed = check_sensors(c.r, c.l, c.b, c.given, asking(Pattern::best));
    ASSERT_EQ(completed.refusal, Refusal::none);
    const SensorCheck& done = completed.check;
    EXPECT_TRUE(done.coverage.covered);
    EXPECT_EQ(done.uncovered_area, 0.0);
    EXPECT_EQ(done.given, c.given.size());
    EXPECT_EQ(done.added(), c.added);
    // The given sensors stay where they stand, first and in order.
    EXPECT_EQ(std::vector<Sensor>(done.sensors.begin(),
                                  done.sensors.begin() + static_cast<std::ptrdiff_t>(done.given)),
              c.given);
    EXPECT_TRUE(prove_coverage(c.r, room, done.sensors).covered);
    EXPECT_LE(done.added(), hex_sensors(c.r, c.l, c.b).size());
  }
}

struct FloorCase {
  const char* name;
  Room room;
  float r;
  float clearance;
  std::vector<Sensor> given;
};

TEST(SensorCheck, CompletesARoomOfAnyShape) {
  Room rectangle = Room::rectangle(30.0f, 20.0f);
  const FloorCase cases[] = {
      // The L-shaped office with a column, two sensors in it.
      {"office", office(), 3.0f, 0.0f, {{101, 51}, {108, 55}}},
      // The same, the added sensors half a metre from every wall; a given one stands on a wall.
      {"office, clearance", office(), 3.0f, 0.5f, {{100, 51}, {108, 55}}},
      // A rectangle with a clearance: only the added sensors keep it.
      {"rectangle, clearance", rectangle, 5.3f, 1.0f, {{0, 0}, {4, 4}, {12, 4}}},
  };
  for (const FloorCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlanRequest request = asking(Pattern::best);
    request.clearance = c.clearance;
    const CheckResult result = check_sensors(c.r, c.room, c.given, request);
    ASSERT_EQ(result.refusal, Refusal::none);
    const SensorCheck& done = result.check;
    EXPECT_TRUE(done.coverage.covered);
    EXPECT_GE(done.added(), 1u);
    PatternOptions options;
    options.clearance = c.clearance;
    EXPECT_LE(done.added(), hex_pattern(c.r, c.room, options).sensors.size());
    EXPECT_TRUE(prove_coverage(c.r, c.room, done.sensors).covered);
    const SensorPlaces places(c.room, c.clearance);
    for (std::size_t k = done.given; k < done.sensors.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_TRUE(places.allows(done.sensors[k]));
    }
  }
}

// Completion keeps to what it can prove and never does worse than laying the room out afresh.
TEST(SensorCheck, CompletionAsGoodAsTheSearch) {
  const Room star =
      Room::polygon({{{0, 0}, {6, -4}, {7, 3}, {14, 5}, {6, 8}, {2, 15}, {-1, 6}}, {}});
  const struct {
    const char* name;
    Room room;
    float r;
    float clearance;
    std::vector<Sensor> given;
  } cases[] = {
      // One sensor given: the lattice that completes it was proven alone, and the proof of the
      // two together rounded above the range ("Covered: no" with nothing uncovered).
      {"one sensor in 24 m by 19 m", Room::rectangle(24.0f, 19.0f), 2.5f, 0.0f, {{16.27f, 6.23f}}},
      // Nothing given: as many as best places (15 and 43), not the lattice pruned (16 and 45).
      {"nothing in 15 m by 15 m", Room::rectangle(15.0f, 15.0f), 2.7f, 0.0f, {}},
      {"nothing in a star, clearance", star, 1.1f, 0.32f, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanRequest request = asking(Pattern::best);
    request.clearance = c.clearance;
    const CheckResult result = check_sensors(c.r, c.room, c.given, request);
    ASSERT_EQ(result.refusal, Refusal::none);
    EXPECT_TRUE(result.check.coverage.covered);
    EXPECT_EQ(result.check.uncovered_area, 0.0);
    if (c.given.empty()) {
      PatternOptions options;
      options.clearance = c.clearance;
      EXPECT_LE(result.check.added(), best_pattern(c.r, c.room, options).sensors.size());
    }
  }
}

}  // namespace
}  // namespace sensor_grid
