#include "proof/tiled_floor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "proof/border_maxima.h"
#include "proof/site_tree.h"
#include "proof/voronoi_vertices.h"
#include "proof/wall_maxima.h"

namespace sensor_grid::exact {
namespace {

IntPolygon polygon_of(std::vector<std::vector<IntPoint>> rings) {
  IntPolygon polygon;
  for (const std::vector<IntPoint>& ring : rings) {
    polygon.corners.insert(polygon.corners.end(), ring.begin(), ring.end());
    polygon.ring_ends.push_back(polygon.corners.size());
  }
  return polygon;
}

bool on_floor(const MeshFloor& floor, std::int32_t x, std::int32_t y) {
  return floor.contains({x, y}, 0, 0, 1);
}

// Staggered rows `step` apart over [0, side]^2 on the floor, every `skip`-th left out (none for
// 0), and none within `radius` of the centres of the `gaps`.
std::vector<IntPoint> staggered(const MeshFloor& floor, std::int32_t side, std::int32_t step,
                                int skip, std::vector<IntPoint> gaps, double radius) {
  std::vector<IntPoint> sites;
  int k = 0;
  int row = 0;
  for (std::int32_t y = 0; y <= side; y += step, ++row) {
    for (std::int32_t x = row % 2 == 0 ? 0 : step / 2; x <= side; x += step) {
      if (!on_floor(floor, x, y)) continue;
      if (skip != 0 && ++k % skip == 0) continue;
      const auto in_gap = [&](const IntPoint& g) { return std::hypot(x - g.x, y - g.y) < radius; };
      if (std::any_of(gaps.begin(), gaps.end(), in_gap)) continue;
      sites.push_back({x, y});
    }
  }
  return sites;
}

std::vector<IntPoint> scattered(const MeshFloor& floor, std::int32_t low, std::int32_t high,
                                int count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::int32_t> coordinate(low, high);
  std::vector<IntPoint> sites;
  while (static_cast<int>(sites.size()) < count) {
    const IntPoint p{coordinate(random), coordinate(random)};
    if (on_floor(floor, p.x, p.y)) sites.push_back(p);
  }
  return sites;
}

// A star of `corners` corners about (c, c), alternating between radii `inner` and `outer`.
std::vector<IntPoint> star(int corners, double c, double inner, double outer) {
  std::vector<IntPoint> ring;
  for (int k = 0; k < corners; ++k) {
    const double r = k % 2 == 0 ? inner : outer;
    const double angle = 2 * std::numbers::pi * k / corners;
    ring.push_back({static_cast<std::int32_t>(std::lround(c + r * std::cos(angle))),
                    static_cast<std::int32_t>(std::lround(c + r * std::sin(angle)))});
  }
  return ring;
}

struct FloorCase {
  const char* name;
  IntPolygon polygon;
  // The sites, given the floor.
  std::vector<IntPoint> (*sites)(const MeshFloor&);
};

// Tile by tile, with the walls measured from the sites near them, the farthest point of the
// floor is as far as with all the sites and the whole diagram: the same double, at a point on
// the floor or a wall that far from every site.
TEST(TiledFloor, SameAsTheWholeDiagram) {
  const std::vector<IntPoint> l_shape = {{0, 0},          {200000, 0},      {200000, 90000},
                                         {110000, 90000}, {110000, 200000}, {0, 200000}};
  const std::vector<IntPoint> octagon = {{30000, 0},       {170000, 0},      {200000, 30000},
                                         {200000, 170000}, {170000, 200000}, {30000, 200000},
                                         {0, 170000},      {0, 30000}};
  const std::vector<IntPoint> column = {
      {99000, 99000}, {99000, 104000}, {104000, 104000}, {104000, 99000}};
  const std::vector<FloorCase> cases = {
      // Cocircular sites everywhere; tiles over the missing corner of the L are off the floor,
      // and those along its inner walls stick out far from every site.
      {"an L of staggered rows", polygon_of({l_shape}),
       [](const MeshFloor& floor) { return staggered(floor, 200000, 500, 0, {}, 0); }},
      // Gaps wider than the first reach, in tiles that walls cross and in tiles wholly on the
      // floor, and one about a column: those tiles are gathered again.
      {"an octagon with a column and gaps", polygon_of({octagon, column}),
       [](const MeshFloor& floor) {
         return staggered(floor, 200000, 500, 97,
                          {{20000, 60000},
                           {66000, 15000},
                           {101000, 101000},
                           {140000, 180000},
                           {180000, 120000},
                           {64000, 128000}},
                          3000.0);
       }},
      // Many walls, most of them slanting across tiles.
      {"a star", polygon_of({star(400, 100000, 60000, 99000)}),
       [](const MeshFloor& floor) { return scattered(floor, 0, 200000, 60000, 1); }},
      // A slit along a tile's edge and a wall that runs along another.
      {"a slit room",
       polygon_of({{{0, 0},
                    {200000, 0},
                    {200000, 200000},
                    {100000, 200000},
                    {100000, 66666},
                    {99000, 66666},
                    {99000, 200000},
                    {0, 200000}}}),
       [](const MeshFloor& floor) { return staggered(floor, 200000, 500, 13, {}, 0); }},
      // All but a few sites in one corner: the gaps reach past the neighbouring tiles, and the
      // whole diagram is used.
      {"crowded in a corner", polygon_of({l_shape}),
       [](const MeshFloor& floor) {
         std::vector<IntPoint> sites = scattered(floor, 0, 3000, 40000, 3);
         sites.push_back({200000, 0});
         sites.push_back({0, 200000});
         return sites;
       }},
  };
  for (const FloorCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshFloor floor(c.polygon);
    std::vector<IntPoint> sites = c.sites(floor);
    std::sort(sites.begin(), sites.end(), [](const IntPoint& a, const IntPoint& b) {
      return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    sites.erase(std::unique(sites.begin(), sites.end()), sites.end());
    ASSERT_GE(sites.size(), 32768u);
    const Candidate tiled = worst_on_floor(c.polygon, sites);
    const SiteTree tree(std::move(sites));
    const Candidate whole =
        worst_voronoi_vertex(floor, tree.sites(), worst_on_walls(c.polygon, tree));
    EXPECT_EQ(tiled.distance, whole.distance);
    double nearest = HUGE_VAL;
    for (const IntPoint& s : tree.sites()) {
      nearest = std::min(nearest, std::hypot(s.x - tiled.x, s.y - tiled.y));
    }
    EXPECT_NEAR(nearest, tiled.distance, 1e-6 * tiled.distance);
  }
}

// The farthest point of stretches of lines from a few sites, against every mesh point of the
// stretches: no sample is farther, and none is more than half a step nearer.
TEST(Stretches, FarthestPointAgainstSampling) {
  struct StretchCase {
    const char* name;
    std::vector<Stretch> stretches;
  };
  const StretchCase cases[] = {
      {"one horizontal", {{500, 100, 1900, false}}},
      {"one vertical", {{300, 0, 2000, true}}},
      // A tile's four sides whole: the same as its border.
      {"a box's sides",
       {{0, 0, 2000, false}, {2000, 0, 2000, false}, {0, 0, 2000, true}, {2000, 0, 2000, true}}},
      {"pieces of sides", {{0, 0, 700, false}, {0, 1500, 2000, false}, {2000, 900, 1000, true}}},
      {"a single point", {{1234, 777, 777, true}}},
      // Away from the sites, each stretch is farthest at one of its ends.
      {"a far last end", {{6000, 0, 9000, false}}},
      {"a far first end", {{-5000, -9000, 100, true}}},
  };
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int32_t> coordinate(-200, 2200);
  std::vector<IntPoint> by_x;
  for (int k = 0; k < 40; ++k) by_x.push_back({coordinate(random), coordinate(random)});
  std::sort(by_x.begin(), by_x.end(), [](const IntPoint& a, const IntPoint& b) {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
  });
  by_x.erase(std::unique(by_x.begin(), by_x.end()), by_x.end());
  std::vector<IntPoint> by_y = by_x;
  std::sort(by_y.begin(), by_y.end(), [](const IntPoint& a, const IntPoint& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  for (const StretchCase& c : cases) {
    SCOPED_TRACE(c.name);
    double sampled = -1.0;
    for (const Stretch& s : c.stretches) {
      for (std::int32_t t = s.from; t <= s.to; ++t) {
        const IntPoint p = s.vertical ? IntPoint{s.across, t} : IntPoint{t, s.across};
        double nearest = HUGE_VAL;
        for (const IntPoint& site : by_x) {
          nearest = std::min(nearest, std::hypot(site.x - p.x, site.y - p.y));
        }
        sampled = std::max(sampled, nearest);
      }
    }
    const Candidate found = worst_on_stretches(c.stretches, by_x, by_y);
    EXPECT_GE(found.distance, sampled);
    EXPECT_LE(found.distance, sampled + 0.5);
  }
  EXPECT_EQ(worst_on_stretches(cases[2].stretches, by_x, by_y).distance,
            worst_on_border({0, 0, 2000, 2000}, by_x, by_y).distance);
}

}  // namespace
}  // namespace sensor_grid::exact
