#pragma once

#include <benchmark/benchmark.h>

namespace sensor_grid::bench {

// Ranges for a 30 m x 30 m room: 3,600, 722,500 and 18,011,536 sensors.
inline void square_rooms(benchmark::internal::Benchmark* b) {
  for (const int centimetres : {50, 5, 1}) {
    b->Arg(centimetres);
  }
}

inline float range_of(const benchmark::State& state) {
  return static_cast<float>(state.range(0)) / 100.0f;
}

inline constexpr float side = 30.0f;

}  // namespace sensor_grid::bench
