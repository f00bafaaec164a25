#pragma once

#include <vector>

#include "core/exact_geometry.h"

namespace sensor_grid::exact {

// A closed segment of the mesh from `a` to `b`.
struct IntSegment {
  IntPoint a;
  IntPoint b;
  friend bool operator==(const IntSegment&, const IntSegment&) = default;
};

// What blocks sight in a room: the floor's edges (its outline counterclockwise, its holes
// clockwise) and walls of zero thickness lying on the floor. No two obstacles cross at a point
// inside both; they may touch, end on one another or overlap along a line.
struct SightObstacles {
  IntPolygon floor;
  std::vector<IntSegment> walls;
};

// An obstacle, and whether it is an edge of the floor, directed with the floor on its left.
struct Obstacle {
  IntSegment segment;
  bool edge = false;
};

// The floor's edges, then the walls.
std::vector<Obstacle> obstacles_of(const SightObstacles& obstacles);

}  // namespace sensor_grid::exact
