#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "core/geometry.h"
#include "core/walls.h"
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

}  // namespace
}  // namespace sensor_grid
