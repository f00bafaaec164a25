#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/exact_geometry.h"
#include "proof/mesh_floor.h"

namespace sensor_grid::exact {

// The vertex of the sites' Voronoi diagram inside `box` (border included) that lies farthest
// from its sites, or a negative distance if there is none. The diagram's topology comes from
// Boost.Polygon's exact predicates; each vertex is the circumcentre of three of its sites,
// computed exactly in 128-bit integers up to the last square root. `sites` are distinct.
Candidate worst_voronoi_vertex(const IntBox& box, std::span<const IntPoint> sites);

// A grid of square cells over the mesh, each holding the largest distance, bounded from above,
// of the vertices noted in it; -1 in a cell without one.
struct VertexMap {
  std::int64_t x0 = 0;  // the lower left corner of cell (0, 0)
  std::int64_t y0 = 0;
  std::int64_t size = 1;  // a cell's side
  std::int64_t across = 0;
  std::int64_t up = 0;
  std::vector<double> most;  // cell (i, j) is most[j * across + i]

  // The cell that holds (x, y), or the nearest cell to it.
  std::size_t cell_of(double x, double y) const;
  // Raises every cell to at least the value of the same cell in `other`, a map of the same grid.
  void merge(const VertexMap& other);
};

// As worst_voronoi_vertex(box, sites), and notes in `map` every vertex inside `box`, border
// included.
Candidate worst_voronoi_vertex(const IntBox& box, std::span<const IntPoint> sites, VertexMap& map);

// The larger of `worst` and the vertex of the sites' Voronoi diagram on the floor farthest from
// its sites. `sites` are distinct.
Candidate worst_voronoi_vertex(const MeshFloor& floor, std::span<const IntPoint> sites,
                               const Candidate& worst);

// The vertex of the sites' Voronoi diagram both inside `box` and on the floor farthest from its
// sites, or a negative distance if there is none. `sites` are distinct.
Candidate worst_voronoi_vertex(const IntBox& box, const MeshFloor& floor,
                               std::span<const IntPoint> sites);

}  // namespace sensor_grid::exact
