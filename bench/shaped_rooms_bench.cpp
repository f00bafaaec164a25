#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>
#include <vector>

#include "patterns/lower_bound.h"
#include "patterns/pattern.h"
#include "patterns/patterns.h"

namespace sensor_grid::bench {
namespace {

// A ring of `corners` corners on a circle about (`centre`, `centre`), counterclockwise, or
// clockwise for a hole.
Ring circle(double centre, double radius, int corners, bool clockwise = false) {
  Ring ring;
  for (int k = 0; k < corners; ++k) {
    const double angle = 2.0 * std::numbers::pi * (clockwise ? corners - k : k) / corners;
    ring.push_back({centre + radius * std::cos(angle), centre + radius * std::sin(angle)});
  }
  return ring;
}

// A 40 m x 20 m rectangle turned by `degrees` about its first corner, moved to x >= 0.
Ring turned_rectangle(double degrees) {
  const double angle = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  Ring ring;
  for (const Point& p : Ring{{0, 0}, {40, 0}, {40, 20}, {0, 20}}) {
    ring.push_back({p.x * c - p.y * s + 20.0 * s, p.x * s + p.y * c});
  }
  return ring;
}

// A square hole of side 0.6 m about (`x`, `y`), clockwise.
Ring column(double x, double y) {
  return {{x - 0.3, y - 0.3}, {x - 0.3, y + 0.3}, {x + 0.3, y + 0.3}, {x + 0.3, y - 0.3}};
}

struct ShapedRoom {
  const char* name;
  float range;
  Polygon shape;
};

// Rooms of any shape, of 5 to 40 sensors; the T-shaped ones are those where the search that
// relocates stalled sites finds one sensor fewer than the plain restarts did.
std::vector<ShapedRoom> shaped_rooms() {
  return {
      {"L", 5.3f, {{{0, 0}, {12, 0}, {12, 8}, {6, 8}, {6, 14}, {0, 14}}, {}}},
      {"U",
       5.3f,
       {{{0, 0}, {36, 0}, {36, 24}, {26, 24}, {26, 10}, {10, 10}, {10, 24}, {0, 24}}, {}}},
      {"T foyer",
       7.5f,
       {{{0, 20}, {20, 20}, {20, 0}, {30, 0}, {30, 20}, {50, 20}, {50, 30}, {0, 30}}, {}}},
      {"T 3x8 bar 3x12 ranges",
       5.0f,
       {{{0, 40}, {22.5, 40}, {22.5, 0}, {37.5, 0}, {37.5, 40}, {60, 40}, {60, 55}, {0, 55}}, {}}},
      {"T 4x4 bar 2x12 ranges",
       7.5f,
       {{{0, 30}, {30, 30}, {30, 0}, {60, 0}, {60, 30}, {90, 30}, {90, 45}, {0, 45}}, {}}},
      {"hall with four columns",
       5.3f,
       {{{0, 0}, {30, 0}, {30, 20}, {0, 20}},
        {column(7.5, 6.5), column(22.5, 6.5), column(7.5, 13.5), column(22.5, 13.5)}}},
      {"triangle", 5.0f, {{{0, 0}, {30, 0}, {12, 22}}, {}}},
      {"round room of 200 corners", 7.5f, {circle(20.0, 20.0, 200), {}}},
      {"rectangle turned 17 degrees", 7.5f, {turned_rectangle(17.0), {}}},
      {"ring", 5.0f, {circle(15.0, 15.0, 48), {circle(15.0, 6.0, 24, true)}}},
  };
}

// best in each room of shaped_rooms: the sensors it places, the fewest any layout could have,
// whether they are proven to cover and the seconds it took.
void BM_BestShapedRoom(benchmark::State& state) {
  const ShapedRoom shaped = shaped_rooms()[static_cast<std::size_t>(state.range(0))];
  const Room room = Room::polygon(shaped.shape);
  PointLayout layout;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    layout = pattern_info(Pattern::best).lay_out(shaped.range, room, {});
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(layout);
  }
  state.SetLabel(shaped.name);
  state.counters["sensors"] = static_cast<double>(layout.sensors.size());
  state.counters["lower_bound"] = static_cast<double>(fewest_possible_sensors(shaped.range, room));
  state.counters["covered"] = layout.coverage.covered ? 1.0 : 0.0;
  state.counters["seconds"] = seconds;
}
BENCHMARK(BM_BestShapedRoom)->DenseRange(0, 9)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sensor_grid::bench
