#pragma once

#include <span>

namespace sensor_grid {

// A sensor's position in double precision, which holds every single-precision coordinate and
// every decimal the program writes to within far less than a unit in the last place.
struct Site {
  double x = 0.0;
  double y = 0.0;
};

// A closed rectangle [x0, x1] x [y0, y1]; either side may have no extent.
struct Box {
  double x0 = 0.0;
  double y0 = 0.0;
  double x1 = 0.0;
  double y1 = 0.0;
};

struct CoveringRadius {
  // The largest distance from a point of the box to its nearest site: never below the true
  // value, and above it by no more than rounding (see covering_radius). Infinite without sites.
  double distance = 0.0;
  // A point of the box at about that distance from every site.
  Site where;
};

// The covering radius of `sites` over `region`: how far the point of the region that is worst
// served lies from its nearest site. It is found among the vertices of the sites' Voronoi
// diagram inside the region, the points where a Voronoi edge crosses the region's border, and
// the region's corners. Sites may lie anywhere, repeat or be collinear.
CoveringRadius covering_radius(const Box& region, std::span<const Site> sites);

}  // namespace sensor_grid
