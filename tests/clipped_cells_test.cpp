// The Voronoi cells of the search and the uncovered area, and the tree that finds the sites
// nearest a cell where they crowd together.
#include "search/clipped_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "search/nearest_sites.h"
#include "search/region.h"

namespace sensor_grid {
namespace {

// `count` sites at random in the square of side `side` with its lower corner at `corner`.
std::vector<Point> scattered(std::size_t count, Point corner, double side, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> along(0.0, side);
  std::vector<Point> sites;
  for (std::size_t k = 0; k < count; ++k) {
    sites.push_back({corner.x + along(random), corner.y + along(random)});
  }
  return sites;
}

std::vector<Point> joined(std::vector<Point> a, const std::vector<Point>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

double distance2(const Point& a, const Point& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

TEST(NearestSites, VisitsTheSitesWithinTheLimit) {
  std::vector<Point> line;
  for (int k = 0; k < 100; ++k) line.push_back({0.5 * k, 3.0});
  const std::vector<Point> crowd =
      joined(scattered(500, {10, 10}, 0.01, 1), scattered(20, {0, 0}, 100, 2));
  const struct {
    const char* name;
    std::vector<Point> sites;
    std::size_t from;  // the site asked from
    double limit;      // squared
  } cases[] = {
      // One site: a leaf alone.
      {"one", {{2, 2}}, 0, 0.0},
      // A crowd and a few far off, asked from one far off: the crowd, and not all of it.
      {"crowd from afar", crowd, 500, 2e3},
      // Asked from inside the crowd: some of it.
      {"inside the crowd", crowd, 7, 2.5e-5},
      // The same point many times over, with no room at all.
      {"repeated", std::vector<Point>(40, Point{1, 1}), 3, 0.0},
      // Sites in a row, asked from the middle of it: ties on either side, the limit on two.
      {"row", line, 50, 6.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NearestSites tree;
    tree.build(c.sites);
    std::vector<int> seen(c.sites.size());
    double limit = c.limit;
    const Point& from = c.sites[c.from];
    tree.visit_within(c.sites, c.from, limit, [&](std::size_t j, double d2) {
      EXPECT_EQ(d2, distance2(c.sites[j], from));
      ++seen[j];
    });
    for (std::size_t j = 0; j < c.sites.size(); ++j) {
      EXPECT_EQ(seen[j], distance2(c.sites[j], from) <= c.limit ? 1 : 0) << "site " << j;
    }
    const auto within = std::count(seen.begin(), seen.end(), 1);
    EXPECT_GT(within, 0);
    if (c.sites.size() > 1 && c.limit > 0) {
      EXPECT_LT(within, std::ssize(c.sites));
    }
  }
}

// The area of a ring, positive counterclockwise.
double area(std::span<const Point> ring) {
  double twice = 0.0;
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const Point& a = ring[k];
    const Point& b = ring[(k + 1) % ring.size()];
    twice += a.x * b.y - a.y * b.x;
  }
  return twice / 2.0;
}

// Cell i's area within the box, from the box clipped by the bisector with every other site.
double area_clipped_by_all(const std::vector<Point>& sites, std::size_t i, double length,
                           double breadth) {
  std::vector<Point> cell{{0, 0}, {length, 0}, {length, breadth}, {0, breadth}};
  const Point& s = sites[i];
  for (std::size_t j = 0; j < sites.size(); ++j) {
    const Point& o = sites[j];
    if (o == s) continue;
    // Keeps the points p with (p - middle) . (o - s) <= 0.
    const auto side = [&](const Point& p) {
      return (p.x - (s.x + o.x) / 2) * (o.x - s.x) + (p.y - (s.y + o.y) / 2) * (o.y - s.y);
    };
    std::vector<Point> kept;
    for (std::size_t k = 0; k < cell.size(); ++k) {
      const Point& a = cell[k];
      const Point& b = cell[(k + 1) % cell.size()];
      const double da = side(a);
      const double db = side(b);
      if (da <= 0) kept.push_back(a);
      if ((da < 0) != (db < 0) && da != 0 && db != 0) {
        const double t = da / (da - db);
        kept.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
      }
    }
    cell.swap(kept);
  }
  return area(cell);
}

// Where sites crowd into a few of the squares that sort them, their cells find their neighbours
// nearest first: the same cells as clipping each by every other site gives.
TEST(ClippedCells, CrowdedCellsAsClippedByEverySite) {
  std::vector<Point> grid;
  for (int x = 5; x < 100; x += 10) {
    for (int y = 5; y < 80; y += 10) grid.push_back({x + 0.0, y + 0.0});
  }
  const struct {
    const char* name;
    std::vector<Point> sites;
  } cases[] = {
      // Crowded into a corner of a large room: every cell is found nearest first.
      {"corner", scattered(1200, {0, 0}, 1.0, 3)},
      // A crowd amid sites spread evenly: both ways in one room, and the sites beside the
      // crowd look through it.
      {"crowd in a grid", joined(grid, scattered(800, {40, 40}, 2.0, 4))},
      // Two crowds far apart, one against the far wall.
      {"two crowds", joined(scattered(400, {10, 70}, 0.5, 5), scattered(400, {99, 20}, 1.0, 6))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClippedCells cells;
    cells.build(c.sites, 100, 80);
    ASSERT_EQ(cells.size(), c.sites.size());
    double total = 0.0;
    for (std::size_t i = 0; i < c.sites.size(); ++i) {
      ASSERT_EQ(cells.first_ring(i + 1), cells.first_ring(i) + 1);
      const double found = area(cells.ring(cells.first_ring(i)));
      const double expected = area_clipped_by_all(c.sites, i, 100, 80);
      ASSERT_NEAR(found, expected, 1e-9 * std::max(1.0, expected)) << "cell " << i;
      total += found;
    }
    // The cells tile the room.
    EXPECT_NEAR(total, 8000.0, 1e-6);
  }
}

// Every cell, ring and vertex of two builds, bit for bit.
void expect_same_cells(const ClippedCells& a, const ClippedCells& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i <= a.size(); ++i) ASSERT_EQ(a.first_ring(i), b.first_ring(i));
  for (std::size_t k = 0; k < a.first_ring(a.size()); ++k) {
    const std::span<const Point> ra = a.ring(k);
    const std::span<const Point> rb = b.ring(k);
    ASSERT_EQ(ra.size(), rb.size()) << "ring " << k;
    for (std::size_t v = 0; v < ra.size(); ++v) {
      ASSERT_EQ(std::bit_cast<std::uint64_t>(ra[v].x), std::bit_cast<std::uint64_t>(rb[v].x));
      ASSERT_EQ(std::bit_cast<std::uint64_t>(ra[v].y), std::bit_cast<std::uint64_t>(rb[v].y));
    }
    const std::span<const unsigned char> fa = a.on_floor(k);
    const std::span<const unsigned char> fb = b.on_floor(k);
    ASSERT_TRUE(std::equal(fa.begin(), fa.end(), fb.begin(), fb.end())) << "ring " << k;
  }
}

// Built again after some sites moved, the cells are those a first build of the new sites
// gives, to the bit, in a box and over a floor, however many moved and wherever.
TEST(ClippedCells, BuiltAgainAsBuiltAfresh) {
  Polygon l_shape;
  l_shape.outline = {{0, 0}, {100, 0}, {100, 30}, {40, 30}, {40, 80}, {0, 80}};
  l_shape.holes = {{{20, 10}, {20, 14}, {24, 14}, {24, 10}}};
  const Region floor({l_shape});
  const std::vector<Point> start =
      joined(scattered(600, {0, 0}, 80, 7), scattered(300, {30, 5}, 0.5, 8));
  const struct {
    const char* name;
    std::vector<std::size_t> moved;  // the sites that move
  } cases[] = {
      {"none", {}},
      {"one", {17}},
      // Apart from each other, one in the crowd whose cells look through the tree.
      {"a few apart", {3, 250, 599, 700}},
      // One in every thirty: cells beside several moves, at the edges of what they looked at.
      {"one in thirty",
       [] {
         std::vector<std::size_t> some;
         for (std::size_t k = 5; k < 900; k += 30) some.push_back(k);
         return some;
       }()},
      // Half of them and more: all built again.
      {"most",
       [] {
         std::vector<std::size_t> all;
         for (std::size_t k = 0; k < 900; k += 2) all.push_back(k);
         all.push_back(1);
         return all;
       }()},
  };
  for (const bool over_floor : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (over_floor ? " over a floor" : " in a box"));
      std::vector<Point> sites = start;
      ClippedCells reused;
      reused.reuse_between_builds();
      const auto build = [&](ClippedCells& cells, std::span<const Point> at) {
        if (over_floor) {
          cells.build(at, floor);
        } else {
          cells.build(at, 100, 80);
        }
      };
      build(reused, sites);
      // Each by a small step, and every third across the room.
      for (const std::size_t k : c.moved) {
        sites[k] = k % 3 == 0
                       ? Point{79.0 - sites[k].x * 0.9, sites[k].y * 0.5 + 3.0}
                       : Point{std::min(sites[k].x + 0.37, 99.0), std::max(sites[k].y - 0.21, 0.0)};
      }
      build(reused, sites);
      ClippedCells fresh;
      build(fresh, sites);
      expect_same_cells(reused, fresh);
      // And back again.
      build(reused, start);
      build(fresh, start);
      expect_same_cells(reused, fresh);
    }
  }
}

}  // namespace
}  // namespace sensor_grid
