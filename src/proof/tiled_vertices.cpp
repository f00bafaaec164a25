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
#include "proof/voronoi_vertices.h"

namespace sensor_grid::exact {
namespace {

// Below this many sites one diagram is as fast.
constexpr std::size_t fewest_sites = std::size_t{1} << 15;
// About this many sites to a tile.
constexpr double sites_per_tile = 4096.0;

// The tiles split [from, to] into `count` parts; part i is [edge(i), edge(i + 1)], and a value
// v lies in part floor((v - from) * count / (to - from)) or on its lower edge.
struct Split {
  std::int64_t from = 0;
  std::int64_t to = 0;
  std::int64_t count = 1;

  std::int64_t edge(std::int64_t i) const {
    const std::int64_t length = to - from;
    return from + (length * i + count - 1) / count;
  }
  std::int64_t part(std::int64_t v) const {
    if (v <= from) return 0;
    if (v >= to) return count - 1;
    return (v - from) * count / (to - from);
  }
  // The narrowest part.
  std::int64_t narrowest() const { return (to - from) / count; }
};

int128 box_distance_squared(const IntBox& box, const IntPoint& site) {
  const std::int64_t dx =
      std::max({std::int64_t{box.x0} - site.x, std::int64_t{site.x} - box.x1, std::int64_t{0}});
  const std::int64_t dy =
      std::max({std::int64_t{box.y0} - site.y, std::int64_t{site.y} - box.y1, std::int64_t{0}});
  return int128{dx} * dx + int128{dy} * dy;
}

class Tiles {
 public:
  Tiles(std::span<const IntPoint> sites, Split across, Split up) : across_(across), up_(up) {
    // The sites sorted by tile (a counting sort).
    start_.assign(static_cast<std::size_t>(across.count * up.count) + 1, 0);
    for (const IntPoint& site : sites) ++start_[tile_of(site) + 1];
    for (std::size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
    sorted_.resize(sites.size());
    std::vector<std::size_t> fill(start_.begin(), start_.end() - 1);
    for (const IntPoint& site : sites) sorted_[fill[tile_of(site)]++] = site;
  }

  IntBox tile(std::int64_t i, std::int64_t j) const {
    return {static_cast<std::int32_t>(across_.edge(i)), static_cast<std::int32_t>(up_.edge(j)),
            static_cast<std::int32_t>(across_.edge(i + 1)),
            static_cast<std::int32_t>(up_.edge(j + 1))};
  }

  // The sites within `reach` of tile (i, j), which all lie in it or its neighbours when the
  // reach is below the narrowest tile.
  void gather(std::int64_t i, std::int64_t j, double reach, std::vector<IntPoint>& near) const {
    near.clear();
    const IntBox box = tile(i, j);
    const auto limit = static_cast<int128>(reach) * static_cast<int128>(reach);
    for (std::int64_t b = std::max<std::int64_t>(j - 1, 0); b <= std::min(j + 1, up_.count - 1);
         ++b) {
      const std::size_t row = static_cast<std::size_t>(b * across_.count);
      const std::size_t first =
          start_[row + static_cast<std::size_t>(std::max<std::int64_t>(i - 1, 0))];
      const std::size_t last =
          start_[row + static_cast<std::size_t>(std::min(i + 1, across_.count - 1)) + 1];
      for (std::size_t k = first; k < last; ++k) {
        if (box_distance_squared(box, sorted_[k]) <= limit) near.push_back(sorted_[k]);
      }
    }
  }

 private:
  std::size_t tile_of(const IntPoint& site) const {
    return static_cast<std::size_t>(up_.part(site.y) * across_.count + across_.part(site.x));
  }

  Split across_;
  Split up_;
  std::vector<std::size_t> start_;  // tile k's sites are sorted_[start_[k], start_[k + 1])
  std::vector<IntPoint> sorted_;
};

// The tile's vertices, if the sites within `reach` of it are enough to tell them; otherwise a
// candidate whose distance bounds the tile's farthest point from those sites, above `reach`.
struct TileResult {
  Candidate vertex;
  double farthest = 0.0;
};

TileResult solve_tile(const IntBox& tile, std::vector<IntPoint>& by_x, std::vector<IntPoint>& by_y,
                      VertexMap* map) {
  TileResult result;
  if (by_x.empty()) {
    result.farthest = HUGE_VAL;
    return result;
  }
  std::sort(by_x.begin(), by_x.end(), [](const IntPoint& a, const IntPoint& b) {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
  });
  by_y.assign(by_x.begin(), by_x.end());
  std::sort(by_y.begin(), by_y.end(), [](const IntPoint& a, const IntPoint& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  result.vertex =
      map != nullptr ? worst_voronoi_vertex(tile, by_x, *map) : worst_voronoi_vertex(tile, by_x);
  result.farthest = std::max(result.vertex.distance, worst_on_border(tile, by_x, by_y).distance);
  return result;
}

}  // namespace

Candidate worst_voronoi_vertex_by_tiles(const IntBox& box, std::span<const IntPoint> sites,
                                        VertexMap* map) {
  if (map != nullptr) map->most.clear();
  const std::int64_t width = std::int64_t{box.x1} - box.x0;
  const std::int64_t height = std::int64_t{box.y1} - box.y0;
  if (sites.size() < fewest_sites || width <= 0 || height <= 0) {
    return worst_voronoi_vertex(box, sites);
  }
  // Tiles about square, of about `sites_per_tile` sites were the sites spread evenly, and a
  // first reach of twice the spacing such sites would have.
  const double n = static_cast<double>(sites.size());
  const double spacing = std::sqrt(static_cast<double>(width) * static_cast<double>(height) / n);
  const double side = spacing * std::sqrt(sites_per_tile);
  const auto count = [](double length, double size) {
    return static_cast<std::int64_t>(std::clamp(std::round(length / size), 1.0, 4096.0));
  };
  const Split across{box.x0, box.x1, count(static_cast<double>(width), side)};
  const Split up{box.y0, box.y1, count(static_cast<double>(height), side)};
  const double widest_reach =
      static_cast<double>(std::min(across.narrowest(), up.narrowest())) - 1.0;
  const double first_reach = std::ceil(2.0 * spacing);
  if (across.count * up.count < 4 || !(first_reach < widest_reach)) {
    return worst_voronoi_vertex(box, sites);
  }

  const Tiles tiles(sites, across, up);
  // Cells of about twice the spacing.
  VertexMap cells;
  if (map != nullptr) {
    cells.x0 = box.x0;
    cells.y0 = box.y0;
    cells.size = std::max<std::int64_t>(static_cast<std::int64_t>(2.0 * spacing), 1);
    cells.across = width / cells.size + 1;
    cells.up = height / cells.size + 1;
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
    std::vector<IntPoint> by_x;
    std::vector<IntPoint> by_y;
    for (std::size_t k = first; k < last && !result.failed; ++k) {
      const auto i = static_cast<std::int64_t>(k) % across.count;
      const auto j = static_cast<std::int64_t>(k) / across.count;
      const IntBox tile = tiles.tile(i, j);
      tiles.gather(i, j, first_reach, by_x);
      TileResult found = solve_tile(tile, by_x, by_y, noted);
      if (!(found.farthest <= first_reach)) {
        // Gathered again within the distance found, the tile's farthest point is no farther.
        const double reach = std::ceil(found.farthest);
        if (!(reach < widest_reach)) {
          result.failed = true;
          break;
        }
        tiles.gather(i, j, reach, by_x);
        found = solve_tile(tile, by_x, by_y, noted);
        result.failed = !(found.farthest <= reach);
      }
      keep_larger(result.worst, found.vertex);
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
