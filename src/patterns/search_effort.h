#pragma once

#include <algorithm>
#include <cstdint>
#include <random>

namespace sensor_grid {

// Rooms whose lattices need more sensors than this keep the better lattice: the search's cost
// grows faster than the count.
inline constexpr std::int64_t largest_search = 400;

// The most work the search over a floor of any shape does in all, in steps times the sites and
// walls that each step clips: rooms of a few dozen corners never reach it, a wall of thousands
// of teeth stops it with the fewest proven so far.
inline constexpr std::int64_t largest_floor_work = 1'000'000;

// The most work of the attempts over a floor that relocate sites, counted as largest_floor_work
// is, apart from it.
inline constexpr std::int64_t largest_relocating_work = 1'000'000;

// The sites that each attempt relocating them may move, one after another.
inline constexpr int relocating_rounds = 8;

// The minimax steps after each site relocated.
inline constexpr int relocating_pulls = 10;

// The attempts that relocate sites at `n` sites, after the others: one leaving out each site of
// the covering for n + 1, up to 24.
inline std::size_t relocating_starts(std::int64_t n) {
  return static_cast<std::size_t>(std::clamp<std::int64_t>(n + 1, 0, 24));
}

// How hard the search tries at each count before it stops stepping down.
struct Effort {
  int starts = 0;
  std::int64_t iterations = 0;
};

inline Effort effort_for(std::int64_t n) {
  const auto sites = static_cast<double>(n);
  return {static_cast<int>(std::clamp(3000.0 / sites, 6.0, 200.0)),
          static_cast<std::int64_t>(std::clamp(40.0 * sites, 300.0, 4000.0))};
}

// A uniform number in [0, 1) from the generator's top 53 bits, the same on every platform.
inline double unit(std::mt19937_64& random) {
  return static_cast<double>(random() >> 11) * 0x1p-53;
}

}  // namespace sensor_grid
