#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "patterns/lower_bound.h"
#include "patterns/pattern.h"
#include "patterns/patterns.h"

namespace sensor_grid::bench {
namespace {

// Rooms for range 1 by the sensors they need, about: 10, 30, 300, 1,000 and 100,000.
constexpr std::array<std::array<float, 2>, 5> rooms_by_count = {
    {{5.0f, 4.0f}, {10.0f, 7.0f}, {30.0f, 25.0f}, {55.0f, 50.0f}, {520.0f, 500.0f}}};

// The fewest sensors that any layout could have: area over the thinnest covering's share.
double lower_bound(float r, float l, float b) {
  return static_cast<double>(l) * b / (2.598076211353316 * r * r);
}

void report(benchmark::State& state, const PointLayout& layout, float r, float l, float b) {
  state.counters["sensors"] = static_cast<double>(layout.sensors.size());
  state.counters["covered"] = layout.coverage.covered ? 1.0 : 0.0;
  state.counters["over_bound"] = static_cast<double>(layout.sensors.size()) / lower_bound(r, l, b);
}

template <PointLayout (*pattern)(float, const Room&, const PatternOptions&)>
void BM_Lattice(benchmark::State& state) {
  const auto& room = rooms_by_count[static_cast<std::size_t>(state.range(0))];
  PointLayout layout;
  for (auto _ : state) {
    layout = pattern(1.0f, Room::rectangle(room[0], room[1]), {});
    benchmark::DoNotOptimize(layout);
  }
  report(state, layout, 1.0f, room[0], room[1]);
}
BENCHMARK_TEMPLATE(BM_Lattice, square_pattern)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Lattice, hex_pattern)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_BestPattern(benchmark::State& state) {
  const auto& room = rooms_by_count[static_cast<std::size_t>(state.range(0))];
  PointLayout layout;
  for (auto _ : state) {
    layout = best_pattern(1.0f, Room::rectangle(room[0], room[1]));
    benchmark::DoNotOptimize(layout);
  }
  report(state, layout, 1.0f, room[0], room[1]);
}
BENCHMARK(BM_BestPattern)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

// The hall, 40 m x 25 m: heat detectors of 5.3 m and smoke detectors of 7.5 m.
void BM_BestPatternHall(benchmark::State& state) {
  const float r = static_cast<float>(state.range(0)) / 10.0f;
  PointLayout layout;
  for (auto _ : state) {
    layout = best_pattern(r, Room::rectangle(40.0f, 25.0f));
    benchmark::DoNotOptimize(layout);
  }
  report(state, layout, r, 40.0f, 25.0f);
}
BENCHMARK(BM_BestPatternHall)->Arg(53)->Arg(75)->Iterations(1)->Unit(benchmark::kMillisecond);

// The best known covering radii of the unit square by n equal discs (Nurmela and Ostergard,
// "Covering a square with up to 30 equal circles", 2000), for the n whose radius is at hand.
struct KnownCovering {
  std::int64_t n = 0;
  double radius = 0.0;
};
constexpr std::array<KnownCovering, 14> unit_square_coverings = {{{1, 0.707106781},
                                                                  {2, 0.559016994},
                                                                  {3, 0.503891109},
                                                                  {4, 0.353553391},
                                                                  {5, 0.326160584},
                                                                  {6, 0.298727062},
                                                                  {7, 0.274291885},
                                                                  {8, 0.260300106},
                                                                  {9, 0.230636928},
                                                                  {10, 0.218233513},
                                                                  {11, 0.212516016},
                                                                  {12, 0.202275889},
                                                                  {13, 0.194312371},
                                                                  {30, 0.122036869}}};

// Range r_n (1 + margin) on the unit square for n (first argument), the margin 10^-(second
// argument): the count found (`sensors`) against the best known (`known`).
void BM_BestPatternUnitSquare(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  double margin = 1.0;
  for (std::int64_t k = 0; k < state.range(1); ++k) margin /= 10.0;
  double radius = 0.0;
  for (const KnownCovering& known : unit_square_coverings) {
    if (known.n == n) radius = known.radius;
  }
  const auto r = static_cast<float>(radius * (1.0 + margin));
  PointLayout layout;
  for (auto _ : state) {
    layout = best_pattern(r, Room::rectangle(1.0f, 1.0f));
    benchmark::DoNotOptimize(layout);
  }
  state.counters["sensors"] = static_cast<double>(layout.sensors.size());
  state.counters["known"] = static_cast<double>(n);
  state.counters["covered"] = layout.coverage.covered ? 1.0 : 0.0;
}
BENCHMARK(BM_BestPatternUnitSquare)
    ->Apply([](benchmark::internal::Benchmark* benchmark) {
      for (const KnownCovering& known : unit_square_coverings) {
        for (const std::int64_t margin : {3, 4, 5}) benchmark->Args({known.n, margin});
      }
    })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Large rooms against the lower bound (`over_bound`: sensors over the bound).
void BM_BestPatternLargeRoom(benchmark::State& state) {
  const auto l = static_cast<float>(state.range(0));
  const auto b = static_cast<float>(state.range(1));
  PointLayout layout;
  for (auto _ : state) {
    layout = best_pattern(1.0f, Room::rectangle(l, b));
    benchmark::DoNotOptimize(layout);
  }
  report(state, layout, 1.0f, l, b);
}
BENCHMARK(BM_BestPatternLargeRoom)
    ->Args({55, 50})
    ->Args({100, 30})
    ->Args({200, 20})
    ->Args({160, 160})
    ->Args({400, 250})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Long, thin rooms, covered by rows of equal bands: range 1 along 100 km with no breadth
// (50,000 sensors at the odd metres), and range 7.5 along 1,000 km, 3 m wide.
constexpr std::array<std::array<float, 3>, 2> thin_rooms = {
    {{1.0f, 100000.0f, 0.0f}, {7.5f, 1000000.0f, 3.0f}}};

void BM_BestPatternThinRoom(benchmark::State& state) {
  const auto& [r, l, b] = thin_rooms[static_cast<std::size_t>(state.range(0))];
  PointLayout layout;
  for (auto _ : state) {
    layout = best_pattern(r, Room::rectangle(l, b));
    benchmark::DoNotOptimize(layout);
  }
  state.counters["sensors"] = static_cast<double>(layout.sensors.size());
  state.counters["covered"] = layout.coverage.covered ? 1.0 : 0.0;
}
BENCHMARK(BM_BestPatternThinRoom)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

// An L of side `side` whose arms are half as wide: three quarters of the square's floor.
Room l_shaped(double side) {
  const double half = side / 2.0;
  return Room::polygon(
      {{{0, 0}, {side, 0}, {side, half}, {half, half}, {half, side}, {0, side}}, {}});
}

// best in L-shaped rooms for range 1, by side: about 30 sensors (10 m) and 300 (28 m);
// `lower_bound` is the fewest any layout could have.
void BM_BestPatternLShaped(benchmark::State& state) {
  const Room room = l_shaped(static_cast<double>(state.range(0)));
  PointLayout layout;
  for (auto _ : state) {
    layout = pattern_info(Pattern::best).lay_out(1.0f, room, {});
    benchmark::DoNotOptimize(layout);
  }
  state.counters["sensors"] = static_cast<double>(layout.sensors.size());
  state.counters["covered"] = layout.coverage.covered ? 1.0 : 0.0;
  state.counters["lower_bound"] = static_cast<double>(fewest_possible_sensors(1.0f, room));
}
BENCHMARK(BM_BestPatternLShaped)->Arg(10)->Arg(28)->Iterations(1)->Unit(benchmark::kMillisecond);

// best with a clearance of 0.1 m in rooms of about 30, 300 and 100,000 sensors for range 1
// (10 x 7, 30 x 25 and 520 x 500): the search over the floor that rooms of any shape get, and
// past it the lattices over the floor.
void BM_BestPatternWithClearance(benchmark::State& state) {
  const Room room =
      Room::rectangle(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)));
  PointLayout layout;
  for (auto _ : state) {
    layout = pattern_info(Pattern::best).lay_out(1.0f, room, {0.1f, {}});
    benchmark::DoNotOptimize(layout);
  }
  state.counters["sensors"] = static_cast<double>(layout.sensors.size());
  state.counters["covered"] = layout.coverage.covered ? 1.0 : 0.0;
  state.counters["lower_bound"] = static_cast<double>(fewest_possible_sensors(1.0f, room));
}
BENCHMARK(BM_BestPatternWithClearance)
    ->Args({10, 7})
    ->Args({30, 25})
    ->Args({520, 500})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A round room of `radius` metres (20 m: about 480 sensors of range 1) with `corners` corners.
Room round_room(int corners, double radius = 20.0) {
  Ring ring;
  for (int k = 0; k < corners; ++k) {
    const double angle = 2.0 * std::numbers::pi * k / corners;
    ring.push_back({static_cast<float>(radius + radius * std::cos(angle)),
                    static_cast<float>(radius + radius * std::sin(angle))});
  }
  return Room::polygon({ring, {}});
}

// best in a round room of radius 10 m (about 130 sensors of range 1) drawn with 100 to 100,000
// corners: the search clips its cells to a floor of far fewer.
void BM_BestPatternRoundRoom(benchmark::State& state) {
  const Room room = round_room(static_cast<int>(state.range(0)), 10.0);
  PointLayout layout;
  for (auto _ : state) {
    layout = best_pattern(1.0f, room);
    benchmark::DoNotOptimize(layout);
  }
  state.counters["sensors"] = static_cast<double>(layout.sensors.size());
  state.counters["covered"] = layout.coverage.covered ? 1.0 : 0.0;
  state.counters["lower_bound"] = static_cast<double>(fewest_possible_sensors(1.0f, room));
}
BENCHMARK(BM_BestPatternRoundRoom)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// square and hex over a polygon of 64 to 4,096 corners.
template <PointLayout (*pattern)(float, const Room&, const PatternOptions&)>
void BM_LatticeOverPolygon(benchmark::State& state) {
  const Room room = round_room(static_cast<int>(state.range(0)));
  PointLayout layout;
  for (auto _ : state) {
    layout = pattern(1.0f, room, {});
    benchmark::DoNotOptimize(layout);
  }
  state.counters["sensors"] = static_cast<double>(layout.sensors.size());
  state.counters["covered"] = layout.coverage.covered ? 1.0 : 0.0;
  state.counters["lower_bound"] = static_cast<double>(fewest_possible_sensors(1.0f, room));
}
BENCHMARK_TEMPLATE(BM_LatticeOverPolygon, square_pattern)
    ->RangeMultiplier(8)
    ->Range(64, 4096)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_LatticeOverPolygon, hex_pattern)
    ->RangeMultiplier(8)
    ->Range(64, 4096)
    ->Unit(benchmark::kMillisecond);

// A star of `corners` corners around (13 m, 13 m), alternating between radii of 10 m and
// `outer` metres: 13 m makes teeth 3 m deep and a few millimetres wide.
Room star_room(int corners, double outer) {
  Ring ring;
  for (int k = 0; k < corners; ++k) {
    const double angle = 2.0 * std::numbers::pi * k / corners;
    const double radius = k % 2 == 0 ? 10.0 : outer;
    ring.push_back({static_cast<float>(13.0 + radius * std::cos(angle)),
                    static_cast<float>(13.0 + radius * std::sin(angle))});
  }
  return Room::polygon({ring, {}});
}

// hex and best with range 2 m in a star of 20,000 corners whose teeth are 3 m or 0.3 m deep
// (outer radius 13 m or 10.3 m, given in centimetres).
template <Pattern pattern>
void BM_StarRoom(benchmark::State& state) {
  const Room room = star_room(20'000, static_cast<double>(state.range(0)) / 100.0);
  PointLayout layout;
  for (auto _ : state) {
    layout = pattern_info(pattern).lay_out(2.0f, room, {});
    benchmark::DoNotOptimize(layout);
  }
  state.counters["sensors"] = static_cast<double>(layout.sensors.size());
  state.counters["covered"] = layout.coverage.covered ? 1.0 : 0.0;
}
BENCHMARK_TEMPLATE(BM_StarRoom, Pattern::hex)
    ->Arg(1300)
    ->Arg(1030)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_StarRoom, Pattern::best)
    ->Arg(1300)
    ->Arg(1030)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sensor_grid::bench
