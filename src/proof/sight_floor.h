#pragma once

#include <span>
#include <vector>

#include "core/exact_geometry.h"
#include "sight/obstacles.h"

namespace sensor_grid::exact {

// The largest distance, in mesh units and rounded up exactly, from a point of the floor to its
// k-th nearest site in sight (k >= 1; sites at one place count apart), and a point where it is
// reached or approached, rounded to double precision. Infinite where fewer than k sites see a
// part of the floor; -1 for a floor without corners. `reach` (mesh units) only guides the work.
Candidate worst_kth_in_sight(const SightObstacles& obstacles, std::span<const IntPoint> sites,
                             int k, double reach);

// Points of the floor, about one in each cell of a grid of about two sites a cell, where the
// k-th nearest site in sight lies beyond `reach` (mesh units), each with that distance (or a
// larger one, or infinity where fewer than k see it): none when none is.
std::vector<Candidate> kth_beyond_in_sight(const SightObstacles& obstacles,
                                           std::span<const IntPoint> sites, int k, double reach);

}  // namespace sensor_grid::exact
