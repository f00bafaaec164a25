// Why tiles serve a floor of any shape as they serve a box (see tiled_vertices.cpp). Let P be
// the floor, S all sites, W the farthest point of P's walls from S, T a tile, S_T the sites
// within reach h of T, and d, d_T the distances to the nearest site of S and of S_T. For a point
// p of T, d_T(p) >= d(p), and d_T(p) = d(p) whenever d(p) <= h, since p's nearest site then lies
// within h of T; so d_T(p) > h exactly when d(p) > h.
//
// A tile that no wall meets lies wholly on the floor or wholly off it. Off it, it holds no
// point of P. On it, it is a box's tile, and the box's argument holds as it stands.
//
// A tile that walls meet is solved with h >= W. Let m be the largest d_T over the vertices of
// S_T's diagram in T and on P, and over the stretches of T's border on P (a step wider at their
// ends, which only adds points). Suppose every such tile has m <= h, and yet some point of P is
// farther than h from S: the farthest point of P, v, is then no point of a wall (W <= h), so a
// Voronoi vertex of S in P, in some tile T, with d(v) > h. In T, d_T is a convex function on
// each of S_T's cells, so over the cell that holds v, cut by T and by P, it is largest at a
// corner of that piece: a vertex of S_T's diagram in T and on P, a point of T's border on P,
// or a point of a wall. That corner q has d_T(q) >= d_T(v) >= d(v) > h. It is no vertex or
// point of the border, as m <= h; so it lies on a wall, and d(q) > h contradicts W <= h. So
// every point of P lies within h of S, and every vertex of S's diagram on P lies within h of
// its sites: in its tile T, it is a vertex of S_T's diagram at the same distance, and every
// vertex of S_T's diagram in T within h of its sites is one of S's. The farthest vertex on the
// floor is the farthest of the tiles' vertices, each measured in its own tile.
//
// W itself needs only the sites near the walls. Let S' hold every site within D of a wall, and
// W' be the farthest point of the walls from S'. If W' <= D, W' = W: a point q of a wall whose
// nearest site s were missing from S' would have d(q) = |qs| > D >= W' >= d(q, S') >= d(q).
#include "proof/tiled_floor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/hypotenuse.h"
#include "core/in_runs.h"
#include "proof/border_maxima.h"
#include "proof/mesh_floor.h"
#include "proof/site_tiles.h"
#include "proof/site_tree.h"
#include "proof/voronoi_vertices.h"
#include "proof/wall_maxima.h"

namespace sensor_grid::exact {
namespace {

using Wall = std::pair<IntPoint, IntPoint>;

enum class Kind : std::uint8_t { off_floor, on_floor, crossed };

IntBox bounds_of(const IntPolygon& polygon) {
  IntBox box{polygon.corners.front().x, polygon.corners.front().y, polygon.corners.front().x,
             polygon.corners.front().y};
  for (const IntPoint& p : polygon.corners) {
    box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x),
           std::max(box.y1, p.y)};
  }
  return box;
}

// Whether the wall from a to b meets the closed box: their bounding boxes meet, and the box's
// corners do not all lie strictly on one side of the wall's line.
bool meets(const IntBox& box, const IntPoint& a, const IntPoint& b) {
  if (std::max(a.x, b.x) < box.x0 || std::min(a.x, b.x) > box.x1 || std::max(a.y, b.y) < box.y0 ||
      std::min(a.y, b.y) > box.y1) {
    return false;
  }
  const std::int64_t dx = std::int64_t{b.x} - a.x;
  const std::int64_t dy = std::int64_t{b.y} - a.y;
  int left = 0;
  int right = 0;
  for (const IntPoint c : {IntPoint{box.x0, box.y0}, IntPoint{box.x1, box.y0},
                           IntPoint{box.x0, box.y1}, IntPoint{box.x1, box.y1}}) {
    const int128 side =
        int128{dx} * (std::int64_t{c.y} - a.y) - int128{dy} * (std::int64_t{c.x} - a.x);
    left += side > 0 ? 1 : 0;
    right += side < 0 ? 1 : 0;
  }
  return left < 4 && right < 4;
}

// Each tile's kind, and the walls that meet each crossed tile.
class TileWalls {
 public:
  TileWalls(const IntPolygon& polygon, const MeshFloor& floor, const Tiles& tiles) {
    const Split& across = tiles.across();
    const Split& up = tiles.up();
    const auto count = static_cast<std::size_t>(across.count * up.count);
    // Every tile whose closed box the wall meets: those of its bounding box, and one more
    // below and to the left for ends that lie on a tile's lower edge.
    const auto for_tiles = [&](const IntPoint& a, const IntPoint& b, auto visit) {
      const std::int64_t i0 = std::max<std::int64_t>(across.part(std::min(a.x, b.x)) - 1, 0);
      const std::int64_t i1 = across.part(std::max(a.x, b.x));
      const std::int64_t j0 = std::max<std::int64_t>(up.part(std::min(a.y, b.y)) - 1, 0);
      const std::int64_t j1 = up.part(std::max(a.y, b.y));
      for (std::int64_t j = j0; j <= j1; ++j) {
        for (std::int64_t i = i0; i <= i1; ++i) {
          if (meets(tiles.tile(i, j), a, b)) visit(static_cast<std::size_t>(j * across.count + i));
        }
      }
    };
    start_.assign(count + 1, 0);
    polygon.for_each_wall([&](const IntPoint& a, const IntPoint& b) {
      for_tiles(a, b, [&](std::size_t k) { ++start_[k + 1]; });
    });
    for (std::size_t k = 1; k <= count; ++k) start_[k] += start_[k - 1];
    walls_.resize(start_[count]);
    std::vector<std::size_t> fill(start_.begin(), start_.end() - 1);
    polygon.for_each_wall([&](const IntPoint& a, const IntPoint& b) {
      for_tiles(a, b, [&](std::size_t k) { walls_[fill[k]++] = {a, b}; });
    });
    kinds_.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
      if (start_[k + 1] > start_[k]) {
        kinds_[k] = Kind::crossed;
        continue;
      }
      // No wall meets the tile, so its corner lies strictly on the floor or off it.
      const IntBox tile = tiles.tile(static_cast<std::int64_t>(k) % across.count,
                                     static_cast<std::int64_t>(k) / across.count);
      kinds_[k] = floor.contains({tile.x0, tile.y0}, 0, 0, 1) ? Kind::on_floor : Kind::off_floor;
    }
  }

  std::size_t count() const { return kinds_.size(); }
  Kind kind(std::size_t k) const { return kinds_[k]; }
  std::span<const Wall> walls(std::size_t k) const {
    return std::span<const Wall>(walls_).subspan(start_[k], start_[k + 1] - start_[k]);
  }

 private:
  std::vector<Kind> kinds_;
  std::vector<std::size_t> start_;  // tile k's walls are walls_[start_[k], start_[k + 1])
  std::vector<Wall> walls_;
};

// Appends the stretches of one side of a tile that lie on the floor, each a step wider at
// either end: the side is cut where walls meet it, and each piece between two cuts lies wholly
// on the floor, wholly off it, or along a wall, which is told by its middle. Pieces shorter
// than two steps are kept without asking. `side` gives the side's line and ends.
void side_on_floor(const Stretch& side, std::span<const Wall> walls, const MeshFloor& floor,
                   std::vector<double>& cuts, std::vector<Stretch>& stretches) {
  const auto along = [&](const IntPoint& p) { return side.vertical ? p.y : p.x; };
  const auto across = [&](const IntPoint& p) { return side.vertical ? p.x : p.y; };
  const auto clamped = [&](double t) {
    return std::clamp(t, static_cast<double>(side.from), static_cast<double>(side.to));
  };
  cuts.assign({static_cast<double>(side.from), static_cast<double>(side.to)});
  for (const auto& [a, b] : walls) {
    const std::int64_t va = across(a);
    const std::int64_t vb = across(b);
    if (va == vb) {
      if (va != side.across) continue;
      cuts.push_back(clamped(along(a)));
      cuts.push_back(clamped(along(b)));
    } else if (std::min(va, vb) <= side.across && side.across <= std::max(va, vb)) {
      const double t = along(a) + static_cast<double>(side.across - va) *
                                      static_cast<double>(std::int64_t{along(b)} - along(a)) /
                                      static_cast<double>(vb - va);
      cuts.push_back(clamped(t));
    }
  }
  std::sort(cuts.begin(), cuts.end());
  const std::size_t kept = stretches.size();
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
    const double p = cuts[k];
    const double q = cuts[k + 1];
    if (!(p < q)) continue;
    if (q - p >= 2.0) {
      // The middle, (twice) on the mesh's half steps: a step and more from either end.
      const auto twice = static_cast<int128>(std::llround(p + q));
      const bool on = side.vertical ? floor.contains({side.across, 0}, 0, twice, 2)
                                    : floor.contains({0, side.across}, twice, 0, 2);
      if (!on) continue;
    }
    const auto from = static_cast<std::int32_t>(std::max<double>(side.from, std::floor(p) - 1));
    const auto to = static_cast<std::int32_t>(std::min<double>(side.to, std::ceil(q) + 1));
    if (stretches.size() > kept && from <= stretches.back().to) {
      stretches.back().to = std::max(stretches.back().to, to);
    } else {
      stretches.push_back({side.across, from, to, side.vertical});
    }
  }
}

// The stretches of the tile's border on the floor, a step wider at their ends.
void border_on_floor(const IntBox& tile, std::span<const Wall> walls, const MeshFloor& floor,
                     std::vector<double>& cuts, std::vector<Stretch>& stretches) {
  stretches.clear();
  for (const Stretch& side :
       {Stretch{tile.y0, tile.x0, tile.x1, false}, Stretch{tile.y1, tile.x0, tile.x1, false},
        Stretch{tile.x0, tile.y0, tile.y1, true}, Stretch{tile.x1, tile.y0, tile.y1, true}}) {
    side_on_floor(side, walls, floor, cuts, stretches);
  }
}

// The distance from p to the wall from a to b, a little below the true one.
double distance_below(const IntPoint& p, const Wall& wall) {
  const auto& [a, b] = wall;
  const double dx = static_cast<double>(std::int64_t{b.x} - a.x);
  const double dy = static_cast<double>(std::int64_t{b.y} - a.y);
  const double px = static_cast<double>(std::int64_t{p.x} - a.x);
  const double py = static_cast<double>(std::int64_t{p.y} - a.y);
  const double length = dx * dx + dy * dy;
  const double t = length > 0 ? std::clamp((px * dx + py * dy) / length, 0.0, 1.0) : 0.0;
  return hypotenuse(px - t * dx, py - t * dy) * (1 - 0x1p-40) - 1.0;
}

// The walls' farthest point from the sites within `reach` of a wall, gathered from the tiles the
// walls cross; a negative distance when that is farther than `reach`, and so not to be trusted.
Candidate walls_from_near_sites(const IntPolygon& polygon, const Tiles& tiles,
                                const TileWalls& tile_walls, double reach) {
  // Beyond this many walls in a tile, its sites are kept without measuring each one's distance.
  constexpr std::size_t most_walls = 32;
  std::vector<IntPoint> near;
  std::vector<IntPoint> gathered;
  const std::int64_t across = tiles.across().count;
  for (std::size_t k = 0; k < tile_walls.count(); ++k) {
    if (tile_walls.kind(k) != Kind::crossed) continue;
    tiles.gather(static_cast<std::int64_t>(k) % across, static_cast<std::int64_t>(k) / across,
                 reach, gathered);
    const std::span<const Wall> walls = tile_walls.walls(k);
    for (const IntPoint& site : gathered) {
      const auto within = [&](const Wall& wall) { return distance_below(site, wall) <= reach; };
      if (walls.size() > most_walls || std::any_of(walls.begin(), walls.end(), within)) {
        near.push_back(site);
      }
    }
  }
  std::sort(near.begin(), near.end(), [](const IntPoint& a, const IntPoint& b) {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
  });
  near.erase(std::unique(near.begin(), near.end()), near.end());
  if (near.empty()) return {};
  const Candidate walls = worst_on_walls(polygon, SiteTree(std::move(near)));
  return walls.distance <= reach ? walls : Candidate{};
}

// The farthest vertex on the floor of each tile, tile by tile, and the larger of those and
// `walls`; a negative distance when a tile's sites do not tell its vertices.
Candidate worst_by_tiles(const MeshFloor& floor, const TileLayout& layout, const Tiles& tiles,
                         const TileWalls& tile_walls, const Candidate& walls) {
  // The tiles that walls cross need a reach beyond every point of the walls, and a step more
  // for the ends of their stretches.
  const double crossed_reach = std::max(layout.first_reach, std::ceil(walls.distance) + 2.0);
  if (!(crossed_reach < layout.widest_reach)) return {};
  const std::int64_t across = layout.across.count;
  struct Run {
    Candidate worst;
    bool failed = false;
  };
  const auto run = [&](std::size_t first, std::size_t last) {
    Run result;
    std::vector<IntPoint> near;
    std::vector<IntPoint> by_y;
    std::vector<double> cuts;
    std::vector<Stretch> stretches;
    for (std::size_t k = first; k < last && !result.failed; ++k) {
      const Kind kind = tile_walls.kind(k);
      if (kind == Kind::off_floor) continue;
      const auto i = static_cast<std::int64_t>(k) % across;
      const auto j = static_cast<std::int64_t>(k) / across;
      const IntBox tile = tiles.tile(i, j);
      if (kind == Kind::crossed) border_on_floor(tile, tile_walls.walls(k), floor, cuts, stretches);
      const auto solve = [&](std::vector<IntPoint>& by_x) {
        TileResult found;
        if (by_x.empty()) {
          found.farthest = HUGE_VAL;
          return found;
        }
        sort_both_ways(by_x, by_y);
        if (kind == Kind::on_floor) {
          found.vertex = worst_voronoi_vertex(tile, by_x);
          found.farthest =
              std::max(found.vertex.distance, worst_on_border(tile, by_x, by_y).distance);
        } else {
          found.vertex = worst_voronoi_vertex(tile, floor, by_x);
          found.farthest = std::max({found.vertex.distance, walls.distance,
                                     worst_on_stretches(stretches, by_x, by_y).distance});
        }
        return found;
      };
      const double reach = kind == Kind::on_floor ? layout.first_reach : crossed_reach;
      Candidate vertex;
      result.failed = !solve_gathered(tiles, i, j, reach, layout.widest_reach, near, solve, vertex);
      keep_larger(result.worst, vertex);
    }
    return result;
  };
  Candidate worst = walls;
  const auto tile_count = static_cast<std::size_t>(across * layout.up.count);
  for (const Run& result : in_runs<Run>(tile_count, 16, run)) {
    if (result.failed) return {};
    keep_larger(worst, result.worst);
  }
  return worst;
}

}  // namespace

Candidate worst_on_floor(const IntPolygon& polygon, std::vector<IntPoint> sites) {
  const MeshFloor floor(polygon);
  const TileLayout layout =
      polygon.corners.empty() ? TileLayout{} : tile_layout(bounds_of(polygon), sites.size());
  if (layout.usable) {
    const Tiles tiles(sites, layout.across, layout.up);
    const TileWalls tile_walls(polygon, floor, tiles);
    Candidate walls = walls_from_near_sites(polygon, tiles, tile_walls, layout.first_reach);
    if (walls.distance < 0) {
      const double wider = std::ceil(layout.first_reach * 4);
      if (wider < layout.widest_reach) {
        walls = walls_from_near_sites(polygon, tiles, tile_walls, wider);
      }
    }
    if (walls.distance >= 0) {
      const Candidate worst = worst_by_tiles(floor, layout, tiles, tile_walls, walls);
      if (worst.distance >= 0) return worst;
    }
  }
  const SiteTree tree(std::move(sites));
  return worst_voronoi_vertex(floor, tree.sites(), worst_on_walls(polygon, tree));
}

}  // namespace sensor_grid::exact
