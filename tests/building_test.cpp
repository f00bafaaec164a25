// Planning the rooms of a floor on several threads: the answers in input order, the same as on
// one thread, with a bounded number of rooms held.
#include "plan/building.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace sensor_grid {
namespace {

// A mixed floor: rectangles of many sizes in several patterns, some far slower to plan than
// others, and some refused, so that threads finish out of order.
std::vector<BuildingRoom> mixed_building(std::size_t count) {
  std::vector<BuildingRoom> rooms;
  // The search of the best pattern, the slowest, on every eighth room.
  const Pattern patterns[] = {Pattern::grid, Pattern::hex,    Pattern::square, Pattern::hex,
                              Pattern::grid, Pattern::square, Pattern::hex,    Pattern::best};
  for (std::size_t k = 0; k < count; ++k) {
    BuildingRoom room;
    room.name = "room " + std::to_string(k);
    room.number = k + 2;
    room.range = 3.0f + static_cast<float>(k % 3);
    room.room = rectangle_of_sides(4.0f + static_cast<float>((k * 7) % 23),
                                   3.0f + static_cast<float>((k * 5) % 11));
    room.request.pattern = patterns[k % 8];
    // Refused before planning, and in planning.
    if (k % 9 == 4) room.refusal = "the room has no range";
    if (k % 13 == 6) room.range = -1.0f;
    rooms.push_back(room);
  }
  return rooms;
}

struct Outcome {
  std::vector<std::string> names;
  std::vector<std::vector<Sensor>> sensors;
  std::vector<Refusal> refusals;
  std::size_t most_held = 0;
};

Outcome run(const std::vector<BuildingRoom>& rooms, unsigned jobs, std::size_t window = 0) {
  Outcome outcome;
  std::size_t read = 0;
  const BuildingSource source = [&](BuildingRoom& room) {
    if (read == rooms.size()) return false;
    room = rooms[read++];
    outcome.most_held = std::max(outcome.most_held, read - outcome.names.size());
    return true;
  };
  const BuildingSink sink = [&](BuildingAnswer&& answer) {
    outcome.names.push_back(answer.room.name);
    outcome.refusals.push_back(answer.result.refusal);
    std::vector<Sensor> sensors;
    answer.result.plan.sensors.for_each([&](const Sensor& s) {
      sensors.push_back(s);
      return true;
    });
    outcome.sensors.push_back(std::move(sensors));
    return true;
  };
  plan_building(source, sink, {.jobs = jobs, .window = window});
  return outcome;
}

TEST(Building, AnswersInInputOrderWithTheSameSensorsForAnyJobs) {
  const std::vector<BuildingRoom> rooms = mixed_building(40);
  std::vector<std::string> names;
  for (const BuildingRoom& room : rooms) names.push_back(room.name);
  const Outcome alone = run(rooms, 1);
  ASSERT_EQ(alone.names, names);
  const struct {
    unsigned jobs;
    std::size_t window;
  } cases[] = {
      {2, 0},   // two threads, the default window: these rooms are slow, one a batch
      {4, 0},   // more threads than cores
      {3, 3},   // a window no larger than the threads
      {8, 40},  // a wide window
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.jobs) + " jobs, window " + std::to_string(c.window));
    const Outcome several = run(rooms, c.jobs, c.window);
    EXPECT_EQ(several.names, names);
    EXPECT_EQ(several.refusals, alone.refusals);
    EXPECT_EQ(several.sensors, alone.sensors);
    // By default four batches a job, of up to 64 rooms each while rooms are planned fast.
    EXPECT_LE(several.most_held, c.window > 0 ? c.window : 4 * c.jobs * 64);
  }
}

TEST(Building, BatchesOfFastRoomsKeepTheirOrder) {
  // Small grids plan in microseconds: the rooms go to the workers in batches of many.
  std::vector<BuildingRoom> rooms;
  std::vector<std::string> names;
  for (std::size_t k = 0; k < 3000; ++k) {
    BuildingRoom room;
    room.name = "room " + std::to_string(k);
    room.number = k + 2;
    room.range = 5.0f;
    room.room = rectangle_of_sides(4.0f + static_cast<float>(k % 7), 3.0f);
    rooms.push_back(room);
    names.push_back(room.name);
  }
  for (const unsigned jobs : {2u, 3u}) {
    SCOPED_TRACE(jobs);
    const Outcome outcome = run(rooms, jobs);
    EXPECT_EQ(outcome.names, names);
  }
}

TEST(Building, RefusesBadRoomsAmongGoodOnes) {
  std::vector<BuildingRoom> rooms = mixed_building(3);
  rooms[1].refusal = "the record has 3 fields, the header 4";
  rooms[2].range = 0.0f;
  const Outcome outcome = run(rooms, 2);
  ASSERT_EQ(outcome.refusals.size(), 3u);
  EXPECT_EQ(outcome.refusals[0], Refusal::none);
  EXPECT_FALSE(outcome.sensors[0].empty());
  EXPECT_EQ(outcome.refusals[1], Refusal::none);  // refused before planning: not planned
  EXPECT_TRUE(outcome.sensors[1].empty());
  EXPECT_EQ(outcome.refusals[2], Refusal::zero_range);
}

TEST(Building, StopsWhenTheSinkFails) {
  const std::vector<BuildingRoom> rooms = mixed_building(50);
  for (const unsigned jobs : {1u, 2u}) {
    SCOPED_TRACE(jobs);
    std::size_t read = 0;
    std::size_t written = 0;
    plan_building(
        [&](BuildingRoom& room) {
          if (read == rooms.size()) return false;
          room = rooms[read++];
          return true;
        },
        [&](BuildingAnswer&&) { return ++written < 5; }, {.jobs = jobs, .window = 4});
    EXPECT_EQ(written, 5u);
    EXPECT_LE(read, 5u + 4u);
  }
}

TEST(Building, PassesOnAFailureOfTheSource) {
  std::size_t read = 0;
  const BuildingSource source = [&](BuildingRoom& room) {
    if (++read == 3) throw std::runtime_error("the disk went away");
    room = mixed_building(1).front();
    return true;
  };
  EXPECT_THROW(plan_building(source, [](BuildingAnswer&&) { return true; }, {.jobs = 2}),
               std::runtime_error);
}

}  // namespace
}  // namespace sensor_grid
