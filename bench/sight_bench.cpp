#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "core/geometry.h"
#include "core/room.h"
#include "core/walls.h"
#include "patterns/pattern.h"
#include "patterns/patterns.h"
#include "proof/sight_radius.h"

namespace sensor_grid {
namespace {

// A 40 m x 24 m hall with six 1 m columns and a partition with a door.
Polygon hall() {
  Polygon room{{{0, 0}, {40, 0}, {40, 24}, {0, 24}}, {}};
  for (const double x : {8.0, 20.0, 32.0}) {
    for (const double y : {8.0, 16.0}) {
      room.holes.push_back({{x, y}, {x, y + 1}, {x + 1, y + 1}, {x + 1, y}});
    }
  }
  return room;
}

// The worst distance to the k-th nearest sensor in sight, for n sensors on a square lattice
// over the hall: arguments n and k.
void BM_SightCoveringRadius(benchmark::State& state) {
  const auto count = static_cast<double>(state.range(0));
  const auto k = static_cast<int>(state.range(1));
  const Polygon room = hall();
  const std::vector<WallSegment> walls{{{26, 0}, {26, 10}, 1}, {{26, 14}, {26, 24}, 1}};
  const double step = std::sqrt(40.0 * 24.0 / count);
  std::vector<Point> sites;
  for (double x = step / 2; x < 40; x += step) {
    for (double y = step / 2; y < 24; y += step) sites.push_back({x, y});
  }
  for (auto _ : state) {
    CoveringRadius worst = sight_covering_radius(room, walls, sites, k, step);
    benchmark::DoNotOptimize(worst);
  }
  state.counters["sensors"] = static_cast<double>(sites.size());
}
BENCHMARK(BM_SightCoveringRadius)
    ->Args({100, 1})
    ->Args({100, 3})
    ->Args({1'000, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A layout of the hall in sight, by pattern (0 square, 1 hex, 2 best), for range 3 m and k
// sensors at every point: arguments pattern and k.
void BM_SightLayout(benchmark::State& state) {
  const Pattern pattern = state.range(0) == 0   ? Pattern::square
                          : state.range(0) == 1 ? Pattern::hex
                                                : Pattern::best;
  PatternOptions options;
  options.cover = static_cast<int>(state.range(1));
  const Room room =
      Room::polygon(hall()).with_sight({{{26, 0}, {26, 10}, 1}, {{26, 14}, {26, 24}, 1}});
  std::size_t sensors = 0;
  bool covered = false;
  for (auto _ : state) {
    const PointLayout layout = pattern_info(pattern).lay_out(3.0f, room, options);
    sensors = layout.sensors.size();
    covered = layout.coverage.covered;
  }
  state.counters["sensors"] = static_cast<double>(sensors);
  state.counters["covered"] = covered ? 1 : 0;
}
BENCHMARK(BM_SightLayout)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({2, 2})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sensor_grid
