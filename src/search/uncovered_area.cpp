#include "search/uncovered_area.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/hypotenuse.h"
#include "core/in_runs.h"
#include "core/turn.h"
#include "search/region.h"

namespace sensor_grid {
namespace {

// Cells are built this many at a time, so that memory stays small however many sites there are.
constexpr std::size_t cells_at_once = 4096;

double cross(const Point& a, const Point& b) { return a.x * b.y - a.y * b.x; }

// The signed area of the triangle (0, a, b) within the disc of radius rho about the origin,
// and (added to `arc`) the integral of the outward normal over the circle's part in it.
struct DiscPiece {
  double rho = 0.0;
  double area = 0.0;
  Point arc;

  void sector(const Point& a, const Point& b) {
    const double la = hypotenuse(a.x, a.y);
    const double lb = hypotenuse(b.x, b.y);
    if (la == 0.0 || lb == 0.0) return;
    const double angle = angle_of(a.x * b.x + a.y * b.y, cross(a, b));
    area += rho * rho * angle / 2.0;
    arc.x += rho * (b.y / lb - a.y / la);
    arc.y += rho * (a.x / la - b.x / lb);
  }

  void edge(const Point& a, const Point& b) {
    const Point d{b.x - a.x, b.y - a.y};
    const double dd = d.x * d.x + d.y * d.y;
    if (dd == 0.0) return;
    const double ad = a.x * d.x + a.y * d.y;
    const double c = a.x * a.x + a.y * a.y - rho * rho;
    const double discriminant = ad * ad - dd * c;
    if (discriminant <= 0.0) {
      sector(a, b);
      return;
    }
    const double root = std::sqrt(discriminant);
    const double t1 = std::clamp((-ad - root) / dd, 0.0, 1.0);
    const double t2 = std::clamp((-ad + root) / dd, 0.0, 1.0);
    const Point p1{a.x + t1 * d.x, a.y + t1 * d.y};
    const Point p2{a.x + t2 * d.x, a.y + t2 * d.y};
    if (t1 > 0.0) sector(a, p1);
    area += cross(p1, p2) / 2.0;
    if (t2 < 1.0) sector(p2, b);
  }
};

// Cell i's area and the part of it within `rho` of its site, and (in `gradient`) how the
// part beyond changes as the site moves.
struct CellAreas {
  double whole = 0.0;
  double within = 0.0;
};

CellAreas cell_areas(const ClippedCells& cells, std::size_t i, const Point& site, double rho,
                     Point& gradient) {
  DiscPiece piece;
  piece.rho = rho;
  double area = 0.0;
  // Edge by edge, the signed sums hold for any rings: pieces, holes and bridges alike.
  for (std::size_t r = cells.first_ring(i); r < cells.first_ring(i + 1); ++r) {
    const std::span<const Point> cell = cells.ring(r);
    for (std::size_t k = 0; k < cell.size(); ++k) {
      const Point& p = cell[k];
      const Point& q = cell[(k + 1) % cell.size()];
      const Point a{p.x - site.x, p.y - site.y};
      const Point b{q.x - site.x, q.y - site.y};
      area += cross(a, b) / 2.0;
      piece.edge(a, b);
    }
  }
  gradient = {-piece.arc.x, -piece.arc.y};
  return {area, piece.area};
}

}  // namespace

double uncovered_area(const ClippedCells& cells, std::span<const Point> sites, double rho,
                      std::span<Point> gradient) {
  double total = 0.0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const CellAreas areas = cell_areas(cells, i, sites[i], rho, gradient[i]);
    total += std::max(0.0, areas.whole - areas.within);
  }
  return total;
}

void covered_areas(const ClippedCells& cells, std::span<const Point> sites, double rho,
                   std::span<double> areas) {
  Point gradient;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const CellAreas found = cell_areas(cells, i, sites[i], rho, gradient);
    areas[i] = std::clamp(found.within, 0.0, std::max(found.whole, 0.0));
  }
}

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
