#pragma once

#include <span>

#include "core/exact_geometry.h"

namespace sensor_grid::exact {

// The largest distance, in mesh units and rounded up exactly, from a point of the floor to its
// k-th nearest site (k >= 1; sites that stand at one place count apart), and a point where it
// is reached, rounded to double precision. The floor is closed: the points inside the outline
// and outside the holes by the crossing rule, and its walls. Infinite with fewer than k sites;
// -1 for a floor without corners.
Candidate worst_kth_on_floor(const IntPolygon& floor, std::span<const IntPoint> sites, int k);

}  // namespace sensor_grid::exact
