#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <vector>

#include "covering_radius.h"

namespace sensor_grid::bench {
namespace {

// Sites spread uniformly over a 100 m square room.
void BM_CoveringRadius(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> position(0.0, 100.0);
  std::vector<Site> sites(count);
  for (Site& site : sites) {
    site = {position(random), position(random)};
  }
  const Box room{0.0, 0.0, 100.0, 100.0};
  for (auto _ : state) {
    CoveringRadius worst = covering_radius(room, sites);
    benchmark::DoNotOptimize(worst);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CoveringRadius)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sensor_grid::bench
