#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "input/sensor_file.h"
#include "patterns/patterns.h"
#include "plan/sensor_check.h"
#include "proof/coverage.h"
#include "search/uncovered_area.h"

namespace sensor_grid::bench {
namespace {

// A room of 1,600 m by 1,600 m for sensors of range 1.
constexpr float big_side = 1600.0f;

// About a million sensors of range 1 in staggered rows a little closer than they need be, as a
// CSV file; every `skip`-th left out (none for 0).
std::string staggered_file(std::size_t skip) {
  const double spacing = std::sqrt(3.0) * 0.98;
  const double row_spacing = 1.5 * 0.98;
  std::string text = "x,y\n";
  std::size_t k = 0;
  char number[max_real_chars];
  int row = 0;
  const auto add = [&](double x, double y) {
    if (skip != 0 && ++k % skip == 0) return;
    text.append(number, format_shortest(number, static_cast<float>(x)));
    text += ',';
    text.append(number, format_shortest(number, static_cast<float>(y)));
    text += '\n';
  };
  // The last row on the far wall, and every row ending on the wall at the right.
  for (double y = 0.0; y < big_side + row_spacing; y += row_spacing, ++row) {
    double x = row % 2 == 0 ? 0.0 : spacing / 2;
    for (; x < big_side; x += spacing) add(x, std::min<double>(y, big_side));
    add(big_side, std::min<double>(y, big_side));
  }
  return text;
}

PlanRequest asking(Pattern pattern) {
  PlanRequest request;
  request.pattern = pattern;
  return request;
}

// Reading a million sensors from CSV text and checking them: the proof, and the uncovered
// area when they leave gaps (argument 1: every thousandth sensor left out).
void BM_CheckMillion(benchmark::State& state) {
  const std::string text = staggered_file(state.range(0) == 0 ? 0 : 1000);
  const Room room = Room::rectangle(big_side, big_side);
  CheckResult result;
  for (auto _ : state) {
    SensorsReading reading = read_sensors(text, "-", &room);
    result = check_sensors(1.0f, room, std::move(reading.sensors), asking(Pattern::grid));
    benchmark::DoNotOptimize(result);
  }
  state.counters["sensors"] = static_cast<double>(result.check.sensors.size());
  state.counters["covered"] = result.check.coverage.covered ? 1.0 : 0.0;
  state.counters["uncovered_m2"] = result.check.uncovered_area;
}
BENCHMARK(BM_CheckMillion)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// Reading alone.
void BM_ReadMillion(benchmark::State& state) {
  const std::string text = staggered_file(0);
  const Room room = Room::rectangle(big_side, big_side);
  std::size_t count = 0;
  for (auto _ : state) {
    const SensorsReading reading = read_sensors(text, "-", &room);
    count = reading.sensors.size();
    benchmark::DoNotOptimize(reading);
  }
  state.counters["sensors"] = static_cast<double>(count);
}
BENCHMARK(BM_ReadMillion)->Iterations(1)->Unit(benchmark::kMillisecond);

// The parts of the check of a million sensors that leave gaps: the proof (argument 0) and the
// uncovered area (argument 1).
void BM_CheckMillionPart(benchmark::State& state) {
  const Room room = Room::rectangle(big_side, big_side);
  const std::vector<Sensor> sensors = read_sensors(staggered_file(1000), "-", &room).sensors;
  double figure = 0.0;
  for (auto _ : state) {
    figure = state.range(0) == 0 ? prove_coverage(1.0f, room, sensors).worst_distance
                                 : uncovered_floor_area(room, sensors, 1.0);
    benchmark::DoNotOptimize(figure);
  }
  state.counters["figure"] = figure;
}
BENCHMARK(BM_CheckMillionPart)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// 20,000 sensors at random in one square metre of a 1,000 m by 1,000 m room (argument 0) or of
// an L-shaped floor of that size (argument 1), hundreds of metres from every wall: the sensors
// that sort into a few squares, and the walls along which all are about as near.
void BM_CheckCrowd(benchmark::State& state) {
  Polygon floor;
  floor.outline = {{0, 0}, {1000, 0}, {1000, 400}, {400, 400}, {400, 1000}, {0, 1000}};
  const Room room = state.range(0) == 0 ? Room::rectangle(1000, 1000) : Room::polygon(floor);
  std::mt19937 random(1);
  std::uniform_real_distribution<float> metre(200.0f, 201.0f);
  std::vector<Sensor> sensors;
  for (int k = 0; k < 20000; ++k) sensors.push_back({metre(random), metre(random)});
  CheckResult result;
  for (auto _ : state) {
    result = check_sensors(1.0f, room, sensors, asking(Pattern::grid));
    benchmark::DoNotOptimize(result);
  }
  state.counters["worst_m"] = result.check.coverage.worst_distance;
}
BENCHMARK(BM_CheckCrowd)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same 1 m lattice of sensors (range 1) on 648,000 m² of floor: a rectangle of 1,080 m by
// 600 m (argument 0), the same rectangle with a 3 m column (1), and an L-shaped floor of the
// same area with that column (2). scripts/shape-check measures their memory side by side.
void BM_CheckShapes(benchmark::State& state) {
  const Ring column = {{600, 180}, {603, 180}, {603, 183}, {600, 183}};
  Polygon floor;
  if (state.range(0) == 1) floor.outline = {{0, 0}, {1080, 0}, {1080, 600}, {0, 600}};
  if (state.range(0) == 2) {
    floor.outline = {{0, 0}, {1200, 0}, {1200, 360}, {900, 360}, {900, 600}, {0, 600}};
  }
  floor.holes = {column};
  const Room room = state.range(0) == 0 ? Room::rectangle(1080, 600) : Room::polygon(floor);
  const auto on_floor = [&](float x, float y) {
    const bool in_column = x >= 600 && x <= 603 && y >= 180 && y <= 183;
    switch (state.range(0)) {
      case 0:
        return x < 1080 && y < 600;
      case 1:
        return x < 1080 && y < 600 && !in_column;
      default:
        return (y < 360 || x < 900) && !in_column;
    }
  };
  std::vector<Sensor> sensors;
  for (int j = 0; j < 660; ++j) {
    for (int i = 0; i < 1200; ++i) {
      const float x = static_cast<float>(i) + 0.5f;
      const float y = static_cast<float>(j) + 0.5f;
      if (x < 1200 && y < 600 && on_floor(x, y)) sensors.push_back({x, y});
    }
  }
  CheckResult result;
  for (auto _ : state) {
    result = check_sensors(1.0f, room, sensors, asking(Pattern::grid));
    benchmark::DoNotOptimize(result);
  }
  state.counters["sensors"] = static_cast<double>(sensors.size());
  state.counters["covered"] = result.check.coverage.covered ? 1.0 : 0.0;
}
BENCHMARK(BM_CheckShapes)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Completing the hex pattern of a 30 m by 25 m room (range 1, about 300 sensors) with some of
// its sensors taken out, evenly through the list: 1, 10 or 50.
void BM_CompleteHex(benchmark::State& state) {
  const Room room = Room::rectangle(30.0f, 25.0f);
  const std::vector<Sensor> hex = hex_pattern(1.0f, room).sensors;
  const auto out = static_cast<std::size_t>(state.range(0));
  std::vector<Sensor> given;
  for (std::size_t k = 0; k < hex.size(); ++k) {
    if ((k * out) % hex.size() >= out) given.push_back(hex[k]);
  }
  CheckResult result;
  for (auto _ : state) {
    result = check_sensors(1.0f, room, given, asking(Pattern::best));
    benchmark::DoNotOptimize(result);
  }
  state.counters["given"] = static_cast<double>(result.check.given);
  state.counters["added"] = static_cast<double>(result.check.added());
  state.counters["taken_out"] = static_cast<double>(hex.size() - given.size());
  state.counters["covered"] = result.check.coverage.covered ? 1.0 : 0.0;
}
BENCHMARK(BM_CompleteHex)->Arg(1)->Arg(10)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

// Completing 300 sensors standing at random (range 1): in the room of 30 m by 25 m that the hex
// pattern covers with about 300 (argument 0), in one of 55 m by 50 m that needs about 1,000
// (argument 1), and in a square of 30 m, where the search of the completion does the most
// (argument 2). The gaps are everywhere.
void BM_CompleteScattered(benchmark::State& state) {
  constexpr float lengths[] = {30.0f, 55.0f, 30.0f};
  constexpr float breadths[] = {25.0f, 50.0f, 30.0f};
  const auto size = static_cast<std::size_t>(state.range(0));
  const float length = lengths[size];
  const float breadth = breadths[size];
  const Room room = Room::rectangle(length, breadth);
  std::vector<Sensor> given;
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  for (int k = 0; k < 300; ++k) given.push_back({length * next(), breadth * next()});
  CheckResult result;
  for (auto _ : state) {
    result = check_sensors(1.0f, room, given, asking(Pattern::best));
    benchmark::DoNotOptimize(result);
  }
  state.counters["given"] = static_cast<double>(result.check.given);
  state.counters["added"] = static_cast<double>(result.check.added());
  state.counters["covered"] = result.check.coverage.covered ? 1.0 : 0.0;
}
BENCHMARK(BM_CompleteScattered)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sensor_grid::bench
