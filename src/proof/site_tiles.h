#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/exact_geometry.h"

namespace sensor_grid::exact {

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

inline int128 box_distance_squared(const IntBox& box, const IntPoint& site) {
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

  const Split& across() const { return across_; }
  const Split& up() const { return up_; }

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

// How a box is cut into tiles for its sites: tiles about square, of about 4,096 sites were the
// sites spread evenly, and a first reach of twice the spacing such sites would have. Not
// `usable` when the sites are too few for tiles to pay, or the box too small or thin for them.
struct TileLayout {
  Split across;
  Split up;
  double spacing = 0.0;
  double first_reach = 0.0;
  double widest_reach = 0.0;  // below the narrowest tile, so that neighbours hold every site
  bool usable = false;
};

inline TileLayout tile_layout(const IntBox& box, std::size_t sites) {
  // Below this many sites one diagram is as fast.
  constexpr std::size_t fewest_sites = std::size_t{1} << 15;
  constexpr double sites_per_tile = 4096.0;
  TileLayout layout;
  const std::int64_t width = std::int64_t{box.x1} - box.x0;
  const std::int64_t height = std::int64_t{box.y1} - box.y0;
  if (sites < fewest_sites || width <= 0 || height <= 0) return layout;
  const double n = static_cast<double>(sites);
  layout.spacing = std::sqrt(static_cast<double>(width) * static_cast<double>(height) / n);
  const double side = layout.spacing * std::sqrt(sites_per_tile);
  const auto count = [](double length, double size) {
    return static_cast<std::int64_t>(std::clamp(std::round(length / size), 1.0, 4096.0));
  };
  layout.across = {box.x0, box.x1, count(static_cast<double>(width), side)};
  layout.up = {box.y0, box.y1, count(static_cast<double>(height), side)};
  layout.widest_reach =
      static_cast<double>(std::min(layout.across.narrowest(), layout.up.narrowest())) - 1.0;
  layout.first_reach = std::ceil(2.0 * layout.spacing);
  layout.usable =
      layout.across.count * layout.up.count >= 4 && layout.first_reach < layout.widest_reach;
  return layout;
}

// Sorts `by_x` by x, then y, and makes `by_y` the same sites sorted by y, then x.
inline void sort_both_ways(std::vector<IntPoint>& by_x, std::vector<IntPoint>& by_y) {
  std::sort(by_x.begin(), by_x.end(), [](const IntPoint& a, const IntPoint& b) {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
  });
  by_y.assign(by_x.begin(), by_x.end());
  std::sort(by_y.begin(), by_y.end(), [](const IntPoint& a, const IntPoint& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
}

// What a tile's sites tell: its farthest vertex, and a bound of the farthest point of the tile
// from those sites, which the vertex is the whole diagram's only when the bound is within the
// reach the sites were gathered from.
struct TileResult {
  Candidate vertex;
  double farthest = 0.0;
};

// Solves tile (i, j) with the sites within `reach` of it, and once more within the distance
// found if that was farther: gathered again, the tile's farthest point is no farther. Returns
// false when even that is not enough, or would reach past the neighbouring tiles.
// `solve(near)` takes the gathered sites, which it may reorder.
template <typename Solve>
bool solve_gathered(const Tiles& tiles, std::int64_t i, std::int64_t j, double reach,
                    double widest_reach, std::vector<IntPoint>& near, Solve solve,
                    Candidate& vertex) {
  tiles.gather(i, j, reach, near);
  TileResult found = solve(near);
  if (!(found.farthest <= reach)) {
    const double wider = std::ceil(found.farthest);
    if (!(wider < widest_reach)) return false;
    tiles.gather(i, j, wider, near);
    found = solve(near);
    if (!(found.farthest <= wider)) return false;
  }
  vertex = found.vertex;
  return true;
}

}  // namespace sensor_grid::exact
