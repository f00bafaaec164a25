#pragma once

#include <span>

#include "core/exact_geometry.h"
#include "proof/voronoi_vertices.h"

namespace sensor_grid::exact {

// The same distance as worst_voronoi_vertex(box, sites), found tile by tile when there are many
// sites: each tile's diagram holds only the sites near the tile, small enough to stay in the
// cache. A tile's vertices are those of the whole diagram when no point of the tile lies
// farther from the tile's sites than the reach they were gathered within; a tile that fails
// is gathered again within the distance it found, and sites spread so unevenly that this
// reaches past the neighbouring tiles fall back to the whole diagram. Of equal vertices the
// point kept may differ from the whole diagram's. `sites` are distinct.
// With `map`, when tiles are used, every vertex inside the box is noted in it, in cells about
// twice as wide as the sites' spacing were they spread evenly; otherwise the map is left empty.
Candidate worst_voronoi_vertex_by_tiles(const IntBox& box, std::span<const IntPoint> sites,
                                        VertexMap* map = nullptr);

}  // namespace sensor_grid::exact
