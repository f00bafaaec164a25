// A floor of many corners cut into tiles: the cells clipped tile by tile, and the questions of
// the search asked of the tiles, against the same asked of the whole rings.
#include "search/floor_tiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "search/clipped_cells.h"
#include "search/region.h"
#include "search/uncovered_area.h"

namespace sensor_grid {
namespace {

// A star of `corners` corners about (centre, centre), alternating between two radii.
Ring star(int corners, double centre, double inner, double outer) {
  Ring ring;
  for (int k = 0; k < corners; ++k) {
    const double angle = 2.0 * std::numbers::pi * k / corners;
    const double radius = k % 2 == 0 ? inner : outer;
    ring.push_back({centre + radius * std::cos(angle), centre + radius * std::sin(angle)});
  }
  return ring;
}

// A square with its lower corner at the origin.
Ring square(double side) { return {{0, 0}, {side, 0}, {side, side}, {0, side}}; }

// The same ring walked the other way, as a hole.
Ring reversed(Ring ring) { return Ring(ring.rbegin(), ring.rend()); }

struct Floor {
  const char* name;
  std::vector<Polygon> pieces;
  double side;  // of the tiles
};

std::vector<Floor> floors() {
  return {
      // Deep thin teeth: every cell near the wall meets hundreds of them.
      {"deep star", {{star(2000, 6.5, 5.0, 6.5), {}}}, 1.0},
      // Shallow teeth, in small tiles: many bridges along the tiles' sides.
      {"shallow star", {{star(2000, 5.15, 5.0, 5.15), {}}}, 0.3},
      // A square hall around a starry hole: a hole's rings are cut alike.
      {"hole", {{square(14.0), {reversed(star(600, 7.0, 2.0, 3.0))}}}, 0.7},
      // Tiles far smaller than the teeth are deep: split until each holds few corners.
      {"tiny tiles", {{star(200, 6.5, 5.0, 6.5), {}}}, 0.01},
  };
}

std::vector<Point> scattered(std::size_t count, double side, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> along(0.0, side);
  std::vector<Point> points;
  for (std::size_t k = 0; k < count; ++k) points.push_back({along(random), along(random)});
  return points;
}

// A floor as whole rings, and the same cut into tiles.
struct Regions {
  Region whole;
  Region tiled;
};

Regions regions(const Floor& floor) {
  Regions both{Region(floor.pieces), Region(floor.pieces)};
  both.tiled.cut_into_tiles(floor.side);
  return both;
}

TEST(FloorTiles, CellsClippedTileByTileCoverTheSameFloor) {
  for (const Floor& floor : floors()) {
    SCOPED_TRACE(floor.name);
    const auto [whole, tiled] = regions(floor);
    ASSERT_FALSE(tiled.tiles().empty());
    const std::vector<Point> sites = scattered(60, whole.bounds().x1, 7);
    ClippedCells by_rings;
    ClippedCells by_tiles;
    by_rings.build(sites, whole);
    by_tiles.build(sites, tiled);
    std::vector<Point> gradient_rings(sites.size());
    std::vector<Point> gradient_tiles(sites.size());
    const double rho = 1.0;
    EXPECT_NEAR(uncovered_area(by_tiles, sites, rho, gradient_tiles),
                uncovered_area(by_rings, sites, rho, gradient_rings), 1e-9 * whole.area());
    for (std::size_t i = 0; i < sites.size(); ++i) {
      EXPECT_NEAR(gradient_tiles[i].x, gradient_rings[i].x, 1e-9) << "site " << i;
      EXPECT_NEAR(gradient_tiles[i].y, gradient_rings[i].y, 1e-9) << "site " << i;
    }
    // The cells tile the floor: with discs too small to matter, the whole floor is uncovered.
    EXPECT_NEAR(uncovered_area(by_tiles, sites, 1e-9, gradient_tiles), whole.area(),
                1e-9 * whole.area());
    // The farthest corner of each cell on the floor is the same, tiles' sides not counted.
    EXPECT_NEAR(approximate_covering_radius(by_tiles, sites),
                approximate_covering_radius(by_rings, sites), 1e-12);
    const std::vector<FarPoint> far_rings = far_points(by_rings, sites, 0.5);
    const std::vector<FarPoint> far_tiles = far_points(by_tiles, sites, 0.5);
    ASSERT_EQ(far_tiles.size(), far_rings.size());
    for (std::size_t k = 0; k < far_rings.size(); ++k) {
      EXPECT_EQ(far_tiles[k].site, far_rings[k].site);
      EXPECT_NEAR(far_tiles[k].distance, far_rings[k].distance, 1e-12);
    }
  }
}

TEST(FloorTiles, AnswerWhereTheWholeRingsDo) {
  for (const Floor& floor : floors()) {
    SCOPED_TRACE(floor.name);
    const auto [whole, tiled] = regions(floor);
    const double side = whole.bounds().x1;
    for (const Point& p : scattered(4000, side, 3)) {
      ASSERT_EQ(tiled.contains(p), whole.contains(p)) << p.x << " " << p.y;
    }
    // The corners of the floor lie on its walls, and so on it.
    for (const Point& corner : floor.pieces[0].outline) ASSERT_TRUE(tiled.contains(corner));
    const std::vector<Point> corners = scattered(2000, side, 5);
    for (std::size_t k = 0; k + 1 < corners.size(); k += 2) {
      const double size = 0.05 * static_cast<double>(k % 7);
      const Box box{corners[k].x, corners[k].y, corners[k].x + size, corners[k].y + size};
      ASSERT_EQ(tiled.walls_meet(box), whole.walls_meet(box)) << k;
    }
  }
}

TEST(FloorTiles, HalvesAreBridgedAlongTheirSides) {
  // A floor of 4 m x 2 m halved at x = 2 into squares: the lower half's ring runs up its right
  // side on a bridge, flagged 2, and keeps the walls' flags.
  FlaggedRings rings;
  const std::vector<unsigned char> walls(4, 1);
  rings.add(Ring{{0, 0}, {4, 0}, {4, 2}, {0, 2}}, walls);
  const FloorTiles tiles(rings, {0, 0, 4, 2}, 3.0, 0);
  std::vector<std::vector<Point>> seen;
  std::vector<std::vector<unsigned char>> flags;
  tiles.rings_meeting(
      {0, 0, 4, 2}, [&](std::span<const Point> ring, std::span<const unsigned char> f, const Box&) {
        seen.emplace_back(ring.begin(), ring.end());
        flags.emplace_back(f.begin(), f.end());
      });
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::vector<Point>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
  EXPECT_EQ(flags[0], (std::vector<unsigned char>{1, 2, 1, 1}));
  EXPECT_EQ(seen[1], (std::vector<Point>{{2, 0}, {4, 0}, {4, 2}, {2, 2}}));
  EXPECT_EQ(flags[1], (std::vector<unsigned char>{1, 1, 1, 2}));
  // Only the tile that holds a point answers for it; on the side between them, none does.
  EXPECT_EQ(tiles.contains({1, 1}), std::optional<bool>(true));
  EXPECT_EQ(tiles.contains({2, 1}), std::nullopt);
  // The bridge is no wall.
  EXPECT_FALSE(tiles.walls_meet({1.5, 0.5, 2.5, 1.5}));
  EXPECT_TRUE(tiles.walls_meet({3.5, 0.5, 4.5, 1.5}));
}

}  // namespace
}  // namespace sensor_grid
