#include "search/gap_area.h"

#include <algorithm>
#include <vector>

#include "core/in_runs.h"
#include "search/clipped_cells.h"
#include "search/region.h"
#include "search/uncovered_area.h"

namespace sensor_grid {
namespace {

// Cells are built this many at a time, so that memory stays small however many sites there are.
constexpr std::size_t cells_at_once = 4096;

}  // namespace

double uncovered_floor_area(const Room& room, std::span<const Sensor> sensors, double range) {
  if (sensors.empty()) return room.area();
  // Measured from the corner of the bounding box, where the cells' box begins.
  const Box bounds = room.bounds();
  const Point origin{bounds.x0, bounds.y0};
  std::vector<Point> sites;
  sites.reserve(sensors.size());
  for (const Sensor& s : sensors) sites.push_back({s.x - origin.x, s.y - origin.y});
  std::sort(sites.begin(), sites.end(),
            [](const Point& a, const Point& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  sites.erase(std::unique(sites.begin(), sites.end()), sites.end());
  const Region floor = room.is_rectangle() ? Region() : Region({scaled(room.shape(), origin, 1.0)});

  // The cells tile the floor, so the floor out of range is the floor less, cell by cell, the
  // part of each cell within range of its site. Only that part counts, so each cell is cut to
  // the square about its site that holds the disc: sites in a long row, whose whole cells are
  // long strips, cost the sites near them and not every other one. The parts are found on
  // threads of their own and added up in order, so that the sum does not depend on how many
  // there were.
  std::vector<double> areas(sites.size());
  const std::size_t parts = (sites.size() + cells_at_once - 1) / cells_at_once;
  const auto run = [&](std::size_t first, std::size_t last) {
    ClippedCells cells;
    if (room.is_rectangle()) {
      cells.prepare(sites, room.length(), room.breadth(), range);
    } else {
      cells.prepare(sites, floor.bounds().x1, floor.bounds().y1, range);
    }
    for (std::size_t part = first; part < last; ++part) {
      const std::size_t from = part * cells_at_once;
      const std::size_t to = std::min(from + cells_at_once, sites.size());
      if (room.is_rectangle()) {
        cells.build_part(sites, from, to, room.length(), room.breadth());
      } else {
        cells.build_part(sites, from, to, floor);
      }
      covered_areas(cells, std::span(sites).subspan(from, to - from), range,
                    std::span(areas).subspan(from, to - from));
    }
    return 0;
  };
  in_runs<int>(parts, 8, run);
  double covered = 0.0;
  for (const double area : areas) covered += area;
  const double whole =
      room.is_rectangle() ? static_cast<double>(room.length()) * room.breadth() : floor.area();
  return std::max(0.0, whole - covered);
}

}  // namespace sensor_grid
