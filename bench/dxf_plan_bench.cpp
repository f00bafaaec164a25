// Reading a CAD plan: a drawing of N rooms in rows (closed polylines in millimetres, a name in
// each, every tenth room with a round column), read into entities and then into rooms.
#include <benchmark/benchmark.h>

#include <string>

#include "input/dxf_drawing.h"
#include "input/dxf_rooms.h"

namespace sensor_grid {
namespace {

void pair(std::string& text, int code, const std::string& value) {
  text += std::to_string(code) + "\n" + value + "\n";
}

// A drawing of `rooms` rooms of 6 m by 5 m in rows of 100.
std::string plan_of(int rooms) {
  std::string text;
  for (const char* line : {"0", "SECTION", "2", "HEADER", "9", "$INSUNITS", "70", "4", "0",
                           "ENDSEC", "0", "SECTION", "2", "ENTITIES"}) {
    text += line;
    text += '\n';
  }
  for (int k = 0; k < rooms; ++k) {
    const int x = (k % 100) * 6000;
    const int y = (k / 100) * 5000;
    pair(text, 0, "LWPOLYLINE");
    pair(text, 8, "A-AREA");
    pair(text, 90, "4");
    pair(text, 70, "1");
    for (const auto& [px, py] :
         {std::pair{x, y}, {x + 6000, y}, {x + 6000, y + 5000}, {x, y + 5000}}) {
      pair(text, 10, std::to_string(px));
      pair(text, 20, std::to_string(py));
    }
    pair(text, 0, "TEXT");
    pair(text, 8, "A-AREA-IDEN");
    pair(text, 10, std::to_string(x + 1000));
    pair(text, 20, std::to_string(y + 1000));
    pair(text, 1, "Room " + std::to_string(k));
    if (k % 10 == 0) {
      pair(text, 0, "CIRCLE");
      pair(text, 8, "A-AREA");
      pair(text, 10, std::to_string(x + 3000));
      pair(text, 20, std::to_string(y + 2500));
      pair(text, 40, "200");
    }
  }
  text += "0\nENDSEC\n0\nEOF\n";
  return text;
}

void BM_DxfPlan(benchmark::State& state) {
  const std::string text = plan_of(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const DxfReading reading = read_dxf(text);
    const DxfPlan plan = rooms_of_drawing(reading.drawing, {});
    benchmark::DoNotOptimize(plan.rooms.size());
  }
  state.counters["rooms"] = static_cast<double>(state.range(0));
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_DxfPlan)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sensor_grid
