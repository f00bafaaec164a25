#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "core/geometry.h"
#include "patterns/step_down.h"
#include "search/cover_search.h"
#include "search/region.h"

namespace sensor_grid {

// How a search that has stalled moves one site: the free site of the smallest cell, whose
// removal leaves the least floor to others, goes to the point of the floor farthest from every
// site (the nearest point of `standing` to it), and the search improves the sites again.
struct Relocation {
  CoverSearch* search = nullptr;
  const Region* standing = nullptr;
  // The sites before this index never move.
  std::size_t fixed = 0;
  double goal = 1.0;
  // The search's steps in each round; RelocatingAttempts takes them from effort_for.
  std::int64_t iterations = 0;
  // The most sites moved in one call.
  int rounds = 0;
  // The minimax steps (CoverSearch::pull_to_centres) after each move, before the search.
  int pulls = 0;
};

// Improves `sites` as `CoverSearch::improve` does and, while they do not cover within the goal,
// relocates a site and improves again, at most `how.rounds` times; true once they cover. Adds
// the search's steps to `steps`.
bool improve_relocating(const Relocation& how, std::vector<Point>& sites, std::int64_t& steps);

// The attempts at each count that relocate sites, made once the plain restarts are used up:
// attempt j leaves out site j of the covering for one more site, up to relocating_starts(n),
// while the work of all of them stays within largest_relocating_work.
class RelocatingAttempts {
 public:
  // `walls` is how many walls each cell is clipped to, for the work.
  RelocatingAttempts(Relocation how, std::int64_t walls) : how_(how), walls_(walls) {}

  // The next attempt at `n` sites from `last`, a covering for n + 1; none once they are used up.
  std::optional<Attempted> next(std::int64_t n, std::span<const Point> last,
                                const Restarts& restarts, std::mt19937_64& random);

 private:
  Relocation how_;
  std::int64_t walls_ = 0;
  std::int64_t count_ = -1;
  std::size_t made_ = 0;
  std::int64_t work_ = 0;
};

}  // namespace sensor_grid
