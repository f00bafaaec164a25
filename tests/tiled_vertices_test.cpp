#include "proof/tiled_vertices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "proof/voronoi_vertices.h"

namespace sensor_grid::exact {
namespace {

std::vector<IntPoint> distinct(std::vector<IntPoint> sites) {
  std::sort(sites.begin(), sites.end(), [](const IntPoint& a, const IntPoint& b) {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
  });
  sites.erase(std::unique(sites.begin(), sites.end()), sites.end());
  return sites;
}

// Staggered rows `step` apart over [0, side]^2, every `skip`-th left out (none for 0), and no
// site within `hole` of the centre.
std::vector<IntPoint> staggered(std::int32_t side, std::int32_t step, int skip, double hole) {
  std::vector<IntPoint> sites;
  int k = 0;
  int row = 0;
  for (std::int32_t y = 0; y <= side; y += step, ++row) {
    for (std::int32_t x = row % 2 == 0 ? 0 : step / 2; x <= side; x += step) {
      if (skip != 0 && ++k % skip == 0) continue;
      if (std::hypot(x - side / 2.0, y - side / 2.0) < hole) continue;
      sites.push_back({x, y});
    }
  }
  return sites;
}

std::vector<IntPoint> scattered(std::int32_t low, std::int32_t high, int count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::int32_t> coordinate(low, high);
  std::vector<IntPoint> sites;
  for (int k = 0; k < count; ++k) sites.push_back({coordinate(random), coordinate(random)});
  return sites;
}

struct TileCase {
  const char* name;
  IntBox box;
  std::vector<IntPoint> sites;
};

// Tile by tile, the farthest vertex is as far as in the whole diagram: the distance is the same
// double, and the point found is a vertex in the box at that distance.
TEST(TiledVertices, SameAsTheWholeDiagram) {
  const std::vector<TileCase> cases = {
      // Cocircular sites everywhere: every vertex is as far as any other.
      {"staggered rows", {0, 0, 200000, 200000}, staggered(200000, 1000, 0, 0.0)},
      // Gaps everywhere, and one empty disc wider than the first reach: that tile is gathered
      // again.
      {"rows with gaps and a hole", {0, 0, 200000, 200000}, staggered(200000, 1000, 97, 9000.0)},
      {"scattered", {0, 0, 1 << 20, 1 << 20}, scattered(0, 1 << 20, 40000, 1)},
      // The box in the middle of the sites, with coordinates near the mesh's limits.
      {"sites around the box",
       {-(1 << 29), -(1 << 29), 1 << 29, 1 << 29},
       scattered(-(1 << 30), 1 << 30, 60000, 2)},
      // All but a few sites in one corner: the gaps reach past the neighbouring tiles, and the
      // whole diagram is used.
      {"crowded in a corner",
       {0, 0, 1 << 24, 1 << 24},
       [] {
         std::vector<IntPoint> sites = scattered(0, 1 << 16, 40000, 3);
         sites.push_back({1 << 24, 1 << 24});
         sites.push_back({0, 1 << 24});
         return sites;
       }()},
      // One row of tiles, and a box too thin for tiles, without a vertex in it.
      {"a flat box", {0, 0, 1 << 24, 1 << 12}, scattered(0, 1 << 24, 40000, 4)},
      {"a thin box", {0, 0, 1 << 24, 3}, scattered(0, 1 << 24, 40000, 5)},
  };
  for (const TileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<IntPoint> sites = distinct(c.sites);
    ASSERT_GE(sites.size(), 32768u);
    const Candidate whole = worst_voronoi_vertex(c.box, sites);
    const Candidate tiled = worst_voronoi_vertex_by_tiles(c.box, sites);
    EXPECT_EQ(tiled.distance, whole.distance);
    if (whole.distance < 0) continue;
    EXPECT_GE(tiled.x, c.box.x0);
    EXPECT_LE(tiled.x, c.box.x1);
    EXPECT_GE(tiled.y, c.box.y0);
    EXPECT_LE(tiled.y, c.box.y1);
    double nearest = HUGE_VAL;
    for (const IntPoint& s : sites) {
      nearest = std::min(nearest, std::hypot(s.x - tiled.x, s.y - tiled.y));
    }
    EXPECT_NEAR(nearest, tiled.distance, 1e-6 * tiled.distance);
  }
}

}  // namespace
}  // namespace sensor_grid::exact
