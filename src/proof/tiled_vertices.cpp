// Why a tile's diagram gives the whole diagram's vertices in the tile. Let S be all sites, T a
// tile and S_T the sites within reach h of T, and let m be the largest distance from a point of
// T to its nearest site of S_T: found, as over the whole box, among T's corners, the points
// where T's border crosses a bisector, and the vertices of S_T's diagram in T. If m <= h, every
// point p of T has a nearest site of S within m <= h of p, and so in S_T: p's nearest sites are
// the same in S and S_T, and so are the vertices in T.
#include "proof/tiled_vertices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/in_runs.h"
#include "proof/border_maxima.h"
#include "proof/site_tiles.h"
#include "proof/voronoi_vertices.h"

namespace sensor_grid::exact {
namespace {

TileResult solve_tile(const IntBox& tile, std::vector<IntPoint>& by_x, std::vector<IntPoint>& by_y,
                      VertexMap* map) {
  TileResult result;
  if (by_x.empty()) {
    result.farthest = HUGE_VAL;
    return result;
  }
  sort_both_ways(by_x, by_y);
  result.vertex =
      map != nullptr ? worst_voronoi_vertex(tile, by_x, *map) : worst_voronoi_vertex(tile, by_x);
  result.farthest = std::max(result.vertex.distance, worst_on_border(tile, by_x, by_y).distance);
  return result;
}

}  // namespace

Candidate worst_voronoi_vertex_by_tiles(const IntBox& box, std::span<const IntPoint> sites,
                                        VertexMap* map) {
  if (map != nullptr) map->most.clear();
  const TileLayout layout = tile_layout(box, sites.size());
  if (!layout.usable) return worst_voronoi_vertex(box, sites);
  const Split& across = layout.across;
  const Split& up = layout.up;

  const Tiles tiles(sites, across, up);
  // Cells of about twice the spacing.
  VertexMap cells;
  if (map != nullptr) {
    cells.x0 = box.x0;
    cells.y0 = box.y0;
    cells.size = std::max<std::int64_t>(static_cast<std::int64_t>(2.0 * layout.spacing), 1);
    cells.across = (std::int64_t{box.x1} - box.x0) / cells.size + 1;
    cells.up = (std::int64_t{box.y1} - box.y0) / cells.size + 1;
  }
  struct Run {
    Candidate worst;
    bool failed = false;
    VertexMap map;
  };
  const auto run = [&](std::size_t first, std::size_t last) {
    Run result;
    VertexMap* noted = nullptr;
    if (map != nullptr) {
      result.map = cells;
      result.map.most.assign(static_cast<std::size_t>(cells.across * cells.up), -1.0);
      noted = &result.map;
    }
    std::vector<IntPoint> near;
    std::vector<IntPoint> by_y;
    for (std::size_t k = first; k < last && !result.failed; ++k) {
      const auto i = static_cast<std::int64_t>(k) % across.count;
      const auto j = static_cast<std::int64_t>(k) / across.count;
      const IntBox tile = tiles.tile(i, j);
      Candidate vertex;
      const auto solve = [&](std::vector<IntPoint>& by_x) {
        return solve_tile(tile, by_x, by_y, noted);
      };
      result.failed = !solve_gathered(tiles, i, j, layout.first_reach, layout.widest_reach, near,
                                      solve, vertex);
      keep_larger(result.worst, vertex);
    }
    return result;
  };
  const auto tile_count = static_cast<std::size_t>(across.count * up.count);
  Candidate worst;
  std::vector<Run> runs = in_runs<Run>(tile_count, 16, run);
  for (const Run& result : runs) {
    if (result.failed) return worst_voronoi_vertex(box, sites);
    keep_larger(worst, result.worst);
  }
  if (map != nullptr) {
    *map = std::move(runs.front().map);
    for (std::size_t k = 1; k < runs.size(); ++k) map->merge(runs[k].map);
  }
  return worst;
}

}  // namespace sensor_grid::exact
