// The area of a room that no sensor reaches, against fine sampling and from cells cut to the
// sensors' reach.
#include "search/uncovered_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "search/clipped_cells.h"
#include "search/region.h"
#include "support/office_room.h"
#include "support/sampled_area.h"

namespace sensor_grid {
namespace {

using namespace sensor_grid::testing;

struct AreaCase {
  const char* name;
  Room room;
  float r;
  std::vector<Sensor> sensors;
};

TEST(UncoveredArea, AgreesWithFineSampling) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> along(0.0f, 10.0f);
  std::uniform_real_distribution<float> across(0.0f, 6.0f);
  std::vector<Sensor> scattered;
  for (int k = 0; k < 12; ++k) scattered.push_back({along(random), across(random)});
  AreaCase cases[] = {
      // No sensor: the whole room.
      {"none", Room::rectangle(10, 6), 1.0f, {}},
      // One disc wholly inside: the room less pi r^2.
      {"one inside", Room::rectangle(10, 6), 2.0f, {{5, 3}}},
      // Discs cut by the walls and by each other.
      {"corners", Room::rectangle(10, 6), 3.0f, {{0, 0}, {10, 6}, {5, 3}}},
      // The same sensor twice counts once.
      {"repeated", Room::rectangle(10, 6), 2.0f, {{5, 3}, {5, 3}, {1, 1}}},
      // Sensors at random.
      {"scattered", Room::rectangle(10, 6), 1.3f, scattered},
      // A room of any shape with a column, away from the origin.
      {"office", office(), 3.0f, {{101, 51}, {108, 55}, {103, 62}}},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    const double exact = uncovered_floor_area(c.room, c.sensors, c.r);
    const double sampled = sampled_uncovered_area(c.room, c.sensors, c.r);
    EXPECT_NEAR(exact, sampled, 1e-3 * c.room.area());
  }
  EXPECT_NEAR(uncovered_floor_area(Room::rectangle(10, 6), {{{5, 3}}}, 2.0),
              60.0 - 4.0 * std::numbers::pi, 1e-9);
}

// The uncovered area is measured from each cell cut to the square about its site that holds
// its disc, tens of thousands of cells in parts on threads of their own: the same area, to
// within rounding, as the whole cells give.
TEST(UncoveredArea, FromCutCellsAsFromWholeOnes) {
  Polygon shape;
  shape.outline = {{0, 0}, {300, 0}, {300, 120}, {140, 120}, {140, 250}, {0, 250}};
  shape.holes = {{{50, 50}, {50, 60}, {60, 60}, {60, 50}}};
  std::mt19937 random(11);
  std::uniform_real_distribution<float> along(0.0f, 300.0f);
  std::uniform_real_distribution<float> across(0.0f, 250.0f);
  const auto scattered = [&](const Room& room) {
    std::vector<Sensor> sensors;
    while (sensors.size() < 70000) {
      const Sensor s{along(random), across(random)};
      if (room.contains({s.x, s.y})) sensors.push_back(s);
    }
    return sensors;
  };
  // A row along a wall: each whole cell is a strip across the room.
  std::vector<Sensor> row;
  for (int k = 0; k <= 3000; ++k) row.push_back({static_cast<float>(k) * 0.1f, 0.0f});
  // Thousands crowded into a square metre near a corner of the floor with the hole.
  std::uniform_real_distribution<float> metre(10.0f, 11.0f);
  std::vector<Sensor> crowd;
  for (int k = 0; k < 5000; ++k) crowd.push_back({metre(random), metre(random)});
  const struct {
    const char* name;
    Room room;
    std::vector<Sensor> sensors;
  } cases[] = {
      {"rectangle", Room::rectangle(300, 250), scattered(Room::rectangle(300, 250))},
      {"polygon", Room::polygon(shape), scattered(Room::polygon(shape))},
      {"a row", Room::rectangle(300, 250), row},
      {"a crowd", Room::polygon(shape), crowd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Point> sites;
    for (const Sensor& s : c.sensors) sites.push_back({s.x, s.y});
    std::sort(sites.begin(), sites.end(), [](const Point& a, const Point& b) {
      return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    ClippedCells cells;
    if (c.room.is_rectangle()) {
      cells.build(sites, 300, 250);
    } else {
      cells.build(sites, Region({shape}));
    }
    std::vector<Point> gradient(sites.size());
    EXPECT_NEAR(uncovered_floor_area(c.room, c.sensors, 0.5),
                uncovered_area(cells, sites, 0.5, gradient), 1e-9 * c.room.area());
  }
}

}  // namespace
}  // namespace sensor_grid
