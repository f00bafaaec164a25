#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/geometry.h"
#include "search/nearest_sites.h"
#include "search/region.h"

namespace sensor_grid {

// The Voronoi cells of sites inside the box [0, length] x [0, breadth], each clipped to the box,
// and, over a floor of any shape, to the floor: a cell is then a set of rings (one for each
// piece of it, holes clockwise), which may also hold bridges of no area between pieces. Rebuilt
// in place so that a search reuses its memory.
class ClippedCells {
 public:
  // Computes the cells of `sites`, which must lie in the box: convex polygons, counterclockwise,
  // one ring each. After a build of as many sites in the same box, only the cells near the
  // sites that moved are computed again; the others come out the same to the bit.
  void build(std::span<const Point> sites, double length, double breadth);
  // Computes the cells of `sites` clipped to `floor`, whose bounding box must have its lower
  // corner at the origin. After reuse_between_builds, a build over the same floor object and as
  // many sites reuses the cells as a build in a box does: the floor must then neither change
  // nor be replaced by another at the same address while these cells live.
  void build(std::span<const Point> sites, const Region& floor);
  void reuse_between_builds() { reusing_ = true; }

  // The same, in parts: `prepare` sorts all the sites into buckets once, and each `build_part`
  // then computes the cells of sites [first, last) only, cell k being that of site first + k.
  // With a finite `reach`, each cell is also cut to the square of half-side `reach` about its
  // site, so that a cell costs the sites near it however long the whole cell would be.
  void prepare(std::span<const Point> sites, double length, double breadth,
               double reach = HUGE_VAL);
  void build_part(std::span<const Point> sites, std::size_t first, std::size_t last, double length,
                  double breadth);
  void build_part(std::span<const Point> sites, std::size_t first, std::size_t last,
                  const Region& floor);

  std::size_t size() const { return cell_rings_.empty() ? 0 : cell_rings_.size() - 1; }
  // The rings of cell i: ring(k) for k in [first_ring(i), first_ring(i + 1)).
  std::size_t first_ring(std::size_t i) const { return cell_rings_[i]; }
  std::span<const Point> ring(std::size_t k) const {
    return {vertices_.data() + ring_starts_[k], vertices_.data() + ring_starts_[k + 1]};
  }
  // For each vertex of ring(k), whether it lies on the floor: a bridge between two pieces of a
  // cell may turn at a corner of the cell that does not. A point that a floor cut into tiles
  // (Region::cut_into_tiles) adds on a tile's side counts as off it: never a corner of the
  // cell's part of the floor, it is never its farthest point.
  std::span<const unsigned char> on_floor(std::size_t k) const {
    return {on_floor_.data() + ring_starts_[k], on_floor_.data() + ring_starts_[k + 1]};
  }

 private:
  void bucket(std::span<const Point> sites, double length, double breadth);
  void clip_cell(std::span<const Point> sites, std::size_t i, double length, double breadth);
  void build_all(std::span<const Point> sites, double length, double breadth, const Region* key,
                 const Region* floor = nullptr);
  void build_cells(std::span<const Point> sites, std::size_t first, std::size_t last, double length,
                   double breadth, const Region* floor);
  void add_cell(std::span<const Point> sites, std::size_t i, double length, double breadth,
                const Region* floor);
  void rebuild(std::span<const Point> sites, double length, double breadth, const Region* floor);
  std::size_t bucket_of(const Point& p) const;
  void clip_nearest_first(std::span<const Point> sites, std::size_t i);
  void start_cell(const Point& site, double length, double breadth);
  void clip_to_floor(const Region& floor, Point site);

  std::vector<Point> vertices_;
  std::vector<unsigned char> on_floor_;  // one a vertex
  std::vector<std::size_t> ring_starts_;
  std::vector<std::size_t> cell_rings_;
  // Sites sorted into a grid of square buckets, for the nearest ones first.
  double bucket_size_ = 1.0;
  double reach_ = HUGE_VAL;
  std::int64_t columns_ = 1;
  std::int64_t rows_ = 1;
  std::vector<std::size_t> bucket_start_;
  std::vector<std::size_t> bucket_sites_;
  // The same sites in a tree, built once some cell's buckets turn out crowded.
  NearestSites nearest_;
  std::vector<Point> polygon_;
  std::vector<Point> clipped_;
  // How many rings of buckets about its own the last clipped cell visited; -1 when it found its
  // neighbours in the tree. For each cell of the last build in a box, the same.
  std::int64_t rings_seen_ = 0;
  std::vector<std::int64_t> rings_;
  // The sites of the last build in a box, none after any other build; and what a rebuild uses.
  std::vector<Point> reused_sites_;
  double reused_length_ = 0.0;
  double reused_breadth_ = 0.0;
  const Region* reused_floor_ = nullptr;
  bool reusing_ = false;
  std::vector<unsigned char> moved_;
  std::vector<std::size_t> changed_;
  std::vector<Point> old_vertices_;
  std::vector<unsigned char> old_on_floor_;
  std::vector<std::size_t> old_ring_starts_;
  std::vector<std::size_t> old_cell_rings_;
  // A ring of the floor being clipped: its corners and whether the edge from each is a wall.
  std::vector<Point> ring_;
  std::vector<unsigned char> walls_;
  std::vector<Point> ring_out_;
  std::vector<unsigned char> walls_out_;
  std::vector<unsigned char> all_walls_;
};

// The largest distance from a point of the floor to its nearest site, approximately: the
// farthest vertex on the floor of any cell from its site, in double precision.
double approximate_covering_radius(const ClippedCells& cells, std::span<const Point> sites);

// A point of the floor far from every site: a vertex of a cell, the cell's site and how far.
struct FarPoint {
  Point at;
  std::size_t site = 0;
  double distance = 0.0;
};

// For each cell whose farthest vertex on the floor lies beyond `reach` of its site, that vertex.
std::vector<FarPoint> far_points(const ClippedCells& cells, std::span<const Point> sites,
                                 double reach);

}  // namespace sensor_grid
