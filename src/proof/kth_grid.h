#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/exact_geometry.h"
#include "proof/exact_root.h"

namespace sensor_grid::exact {

// A wall of the floor, from corner a to corner b.
struct Wall {
  IntPoint a;
  IntPoint b;
};

// A point x / d, y / d of the mesh, d > 0.
struct RatPoint {
  int128 x = 0;
  int128 y = 0;
  int128 d = 1;
};

// Whether the point lies on the floor, exactly: on a wall, or inside by the crossing rule.
// `walls` must hold every wall whose height range holds the point's height.
bool on_floor(const RatPoint& c, std::span<const Wall> walls);

// A rectangle of the mesh in rounded coordinates.
struct CellBox {
  double x0 = 0.0;
  double y0 = 0.0;
  double x1 = 0.0;
  double y1 = 0.0;
};

// Square cells over a floor and its sites, about two sites to a cell, with the sites, the
// corners and the walls of each cell, and the walls that cross each row.
class KthGrid {
 public:
  KthGrid(const IntPolygon& floor, std::span<const IntPoint> sites);

  int columns() const { return columns_; }
  int rows() const { return rows_; }

  // The walls that pass within a sliver of the cell, and the corners inside it.
  std::span<const Wall> cell_walls(int column, int row) const;
  std::span<const IntPoint> cell_corners(int column, int row) const;
  // The walls whose height range meets the row that holds height y, widened by a sliver.
  std::span<const Wall> row_walls(double y) const;
  // Whether the centre of a cell that no wall meets lies on the floor.
  bool cell_on_floor(int column, int row) const;

  // An upper bound, in mesh units, on the distance from any point of the cell widened by a
  // sliver to its k-th nearest site; at least k sites must exist.
  double kth_bound(int column, int row, std::size_t k) const;
  // Fills `near` with the sites within `bound` and two slivers of the cell, and returns the
  // farthest a candidate of the widened cell may lie from a site that defines it.
  double near_sites(int column, int row, double bound, std::vector<std::uint32_t>& near) const;
  // The cell widened by a sliver.
  CellBox widened(int column, int row) const;
  // The column and the row that hold x and y, the nearest where they lie beyond the grid.
  int column_of(double x) const;
  int row_of(double y) const;
  // A cell's side, in mesh units.
  double cell_size() const { return size_; }

 private:
  CellBox cell(int column, int row) const;

  std::span<const IntPoint> sites_;
  double x0_ = 0.0;
  double y0_ = 0.0;
  double size_ = 1.0;
  double sliver_ = 1.0;
  int columns_ = 1;
  int rows_ = 1;
  // Each cell's (or row's) entries are [start[i], start[i + 1]) of the list beside it.
  std::vector<std::uint32_t> site_start_;
  std::vector<std::uint32_t> site_list_;
  std::vector<std::uint32_t> wall_start_;
  std::vector<Wall> wall_list_;
  std::vector<std::uint32_t> corner_start_;
  std::vector<IntPoint> corner_list_;
  std::vector<std::uint32_t> row_start_;
  std::vector<Wall> row_list_;
};

}  // namespace sensor_grid::exact
