#pragma once

#include "core/exact_geometry.h"
#include "sight/obstacles.h"

namespace sensor_grid::exact {

// Whether `a` sees `b`: both on the floor, the closed segment between them on the floor, and no
// point strictly inside it where obstacles leave it into both open half-planes beside it.
// Touching a corner or a wall's end, and running along an edge or a wall, is in sight. Exact; it
// looks at every obstacle once.
bool sees(const SightObstacles& obstacles, IntPoint a, IntPoint b);

}  // namespace sensor_grid::exact
