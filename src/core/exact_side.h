#pragma once

#include "core/decimal.h"
#include "core/geometry.h"

namespace sensor_grid {

// Which side of the line through `a` and `b` the point `c` lies on: 1 to the left, -1 to the
// right, 0 on it; exact for any finite coordinates.
int side_of(Point a, Point b, Point c);

// A point at the decimals that the program writes for single-precision coordinates, read as
// exact numbers, with the doubles nearest to them.
struct WrittenPoint {
  Decimal x;
  Decimal y;
  Point near;
};

WrittenPoint written_point(float x, float y);

// side_of for the written point `c`, exact.
int side_of(Point a, Point b, const WrittenPoint& c);

}  // namespace sensor_grid
