#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/geometry.h"
#include "search/floor_tiles.h"

namespace sensor_grid {

// A closed region of the plane made of polygons with holes (outlines counterclockwise, holes
// clockwise), in double precision, with its walls sorted into horizontal bands for the queries
// of the search: whether a point lies in it, the nearest point of it. Approximate: never a
// proof. An empty region has no pieces.
class Region {
 public:
  Region() = default;
  explicit Region(std::vector<Polygon> pieces);

  bool empty() const { return pieces_.empty(); }
  const std::vector<Polygon>& pieces() const { return pieces_; }
  // The smallest box that holds the region; meaningless when it is empty.
  const Box& bounds() const { return bounds_; }
  double area() const;

  // Cuts the region's rings into tiles no wider than `side` (FloorTiles), for clipping to the
  // walls near a small box without walking every corner.
  void cut_into_tiles(double side);
  // The tiles, or none if the region was never cut.
  const FloorTiles& tiles() const { return tiles_; }

  // Whether `p` lies inside the region or on one of its walls.
  bool contains(Point p) const;
  // The point of the region nearest to `p`: `p` itself when the region contains it.
  Point nearest(Point p) const;
  // Whether some wall passes through the box, its edges included.
  bool walls_meet(const Box& box) const;
  // Calls visit(a, b) for every wall from a to b whose bounding box meets `box`, some of them
  // more than once.
  template <class Visit>
  void walls_near(const Box& box, Visit visit) const {
    if (pieces_.empty() || box.y1 < bounds_.y0 || box.y0 > bounds_.y1) return;
    for (std::size_t k = band_of(box.y0); k <= band_of(box.y1); ++k) {
      for (std::size_t w = band_start_[k]; w < band_start_[k + 1]; ++w) {
        const Wall& wall = band_walls_[w];
        if (std::max(wall.a.x, wall.b.x) < box.x0 || std::min(wall.a.x, wall.b.x) > box.x1 ||
            std::max(wall.a.y, wall.b.y) < box.y0 || std::min(wall.a.y, wall.b.y) > box.y1) {
          continue;
        }
        visit(wall.a, wall.b);
      }
    }
  }

 private:
  struct Wall {
    Point a;
    Point b;
  };
  std::size_t band_of(double y) const;

  std::vector<Polygon> pieces_;
  Box bounds_;
  double band_height_ = 1.0;
  std::vector<std::size_t> band_start_;  // band k's walls are band_walls_[start[k]..start[k+1])
  std::vector<Wall> band_walls_;
  FloorTiles tiles_;
};

// The part of `floor` at least `distance` (positive) from every one of its walls: the inward
// offset with mitred corners, which never comes nearer to a wall than the exact one. Empty when
// nothing is left.
std::vector<Polygon> shrink(const Polygon& floor, double distance);

// `pieces` with fewer corners (Douglas and Peucker, Boost.Geometry's simplify): every wall of
// the result lies within `tolerance` of the walls given and every wall given within `tolerance`
// of the result, so every point of the floor given lies within `tolerance` of the result. A ring
// that would keep fewer than three corners is kept as given. Only for the search: the result
// need not be a valid polygon.
std::vector<Polygon> simplified(const std::vector<Polygon>& pieces, double tolerance);

// The number of corners of `pieces`, holes included.
std::size_t corner_count(const std::vector<Polygon>& pieces);

// The polygon `polygon` moved by -`origin` and divided by `unit`.
Polygon scaled(const Polygon& polygon, Point origin, double unit);

}  // namespace sensor_grid
