#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/room.h"
#include "search/clipped_cells.h"
#include "search/region.h"

namespace sensor_grid {

// A floor of more corners than this is cut into tiles a range wide (Region::cut_into_tiles) for
// the search, so that each cell is clipped to the walls near it rather than to every corner.
inline constexpr std::size_t tiled_from_corners = 2048;

// Moves sites within a room until every point of it lies within `goal` of one: L-BFGS on the
// area left uncovered by discs of a radius a little below the goal, so that a covering is
// reached in finitely many steps. Lengths are in units of `unit` metres (the room's coordinates
// divided by it). Deterministic.
class CoverSearch {
 public:
  CoverSearch(const Room& room, double unit, double goal, double disc_radius);
  // The same over a floor of any shape, with sites kept in `standing` (part of the floor), both
  // in the search's units with the floor's bounding box from the origin.
  CoverSearch(Region floor, Region standing, double goal, double disc_radius);

  // Improves `sites` in place for at most `iterations` steps; true once they cover within goal.
  bool improve(std::vector<Point>& sites, std::int64_t iterations);
  // The steps that the last call of `improve` took.
  std::int64_t last_steps() const { return last_steps_; }

  // The covering radius of `sites`, approximately: from cells clipped in double precision.
  double approximate_covering_radius(std::span<const Point> sites);

  // The area of site i's cell as last computed by `covering_radius` or `improve`.
  double cell_area(std::size_t i) const;

  // The points of the floor beyond `reach` of every site, the farthest of each cell.
  std::vector<FarPoint> far_points(std::span<const Point> sites, double reach);

  // Moves each free site towards the middle of its cell's part of the floor, `steps` times: to
  // about the centre of the smallest circle around the cell's corners on the floor (the
  // Badoiu-Clarkson iteration), then into the region where it may stand. A minimax step of
  // Lloyd's kind, which shortens the longest distance to a site rather than the area beyond.
  void pull_to_centres(std::vector<Point>& sites, int steps);

  // `sites` moved into the region where they may stand: the nearest point of it.
  void clamp(std::vector<Point>& sites) const;

  // Keeps the first `count` sites where they stand from now on: they are never moved.
  void fix_first(std::size_t count) { fixed_ = count; }

 private:
  double evaluate(std::span<const Point> sites, std::vector<Point>& gradient);
  void build(std::span<const Point> sites);

  double length_;
  double breadth_;
  double goal_;
  double disc_radius_;
  // Empty for a rectangle's box.
  Region floor_;
  Region standing_;
  ClippedCells cells_;
  std::size_t fixed_ = 0;
  std::int64_t last_steps_ = 0;
};

}  // namespace sensor_grid
