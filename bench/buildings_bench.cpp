// A floor of many rooms planned by the floor's runner, on one thread and on several: the
// rooms a second, and how much faster more jobs make it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/geometry.h"
#include "core/room.h"
#include "plan/building.h"

namespace sensor_grid::bench {
namespace {

// Room `k` of a mixed floor for sensors of range 1: rectangles and L-shapes, in turn, that need
// from about 10 to about 100 sensors each.
BuildingRoom mixed_room(std::int64_t k, Pattern pattern) {
  BuildingRoom room;
  room.number = static_cast<std::size_t>(k + 1);
  room.range = 1.0f;
  room.range_as_typed = "1";
  const float a = 6.0f + static_cast<float>((k * 7) % 11);  // 6 to 16 m
  const float b = 5.0f + static_cast<float>((k * 5) % 9);   // 5 to 13 m
  if (k % 2 == 0) {
    room.room = rectangle_of_sides(a, b);
  } else {
    Polygon shape;
    shape.outline = {{0, 0}, {a, 0}, {a, b / 2}, {a / 2, b / 2}, {a / 2, b}, {0, b}};
    room.room = Room::polygon(shape);
  }
  room.request.pattern = pattern;
  room.request.max_sensors = 1000000;
  return room;
}

// Room `k` of a floor of small rectangles, a few sensors each.
BuildingRoom small_room(std::int64_t k, Pattern pattern) {
  BuildingRoom room;
  room.number = static_cast<std::size_t>(k + 1);
  room.range = 3.0f;
  room.range_as_typed = "3";
  room.room =
      rectangle_of_sides(3.0f + static_cast<float>(k % 7), 2.5f + static_cast<float>(k % 5));
  room.request.pattern = pattern;
  room.request.max_sensors = 1000000;
  return room;
}

template <BuildingRoom (*make)(std::int64_t, Pattern), Pattern pattern>
void BM_Building(benchmark::State& state) {
  const std::int64_t rooms = state.range(0);
  const auto jobs = static_cast<unsigned>(state.range(1));
  std::int64_t sensors = 0;
  for (auto _ : state) {
    std::int64_t next = 0;
    sensors = 0;
    plan_building(
        [&](BuildingRoom& room) {
          if (next == rooms) return false;
          room = make(next++, pattern);
          return true;
        },
        [&](BuildingAnswer&& answer) {
          sensors += answer.result.plan.sensors.size();
          return true;
        },
        {.jobs = jobs});
  }
  state.counters["rooms_per_second"] =
      benchmark::Counter(static_cast<double>(rooms), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["sensors"] = static_cast<double>(sensors);
}

// The search on a mixed floor: a sample of 24 rooms of the mix (10,000 would take hours a job
// count on this machine), on 1 and 2 jobs side by side.
BENCHMARK_TEMPLATE(BM_Building, mixed_room, Pattern::best)
    ->ArgNames({"rooms", "jobs"})
    ->Args({24, 1})
    ->Args({24, 2})
    ->Iterations(1)
    ->Repetitions(2)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Staggered rows on 100,000 small rooms, on 1 and 2 jobs.
BENCHMARK_TEMPLATE(BM_Building, small_room, Pattern::hex)
    ->ArgNames({"rooms", "jobs"})
    ->Args({100000, 1})
    ->Args({100000, 2})
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace sensor_grid::bench
