#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/geometry.h"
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
  // The search's steps in each round.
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

}  // namespace sensor_grid
