#pragma once

#include "core/exact_geometry.h"

namespace sensor_grid::exact {

// The smallest double not below sqrt(a^2 + b^2) / |d|, for |a|, |b| and |d| below 2^120, d
// nonzero: a distance rounded up, and so exact whenever the distance is a double. `estimate`
// must lie within a few units in the last place of it.
double root_up(int128 a, int128 b, int128 d, double estimate);

// The sign of a b - c d (-1, 0 or 1), exactly, for factors below 2^126 in magnitude.
int sign_of_difference(int128 a, int128 b, int128 c, int128 d);

}  // namespace sensor_grid::exact
