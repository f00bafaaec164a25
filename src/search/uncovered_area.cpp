#include "search/uncovered_area.h"

#include <algorithm>
#include <cmath>

namespace sensor_grid {
namespace {

double cross(const Point& a, const Point& b) { return a.x * b.y - a.y * b.x; }

// The signed area of the triangle (0, a, b) within the disc of radius rho about the origin,
// and (added to `arc`) the integral of the outward normal over the circle's part in it.
struct DiscPiece {
  double rho = 0.0;
  double area = 0.0;
  Point arc;

  void sector(const Point& a, const Point& b) {
    const double la = std::hypot(a.x, a.y);
    const double lb = std::hypot(b.x, b.y);
    if (la == 0.0 || lb == 0.0) return;
    const double angle = std::atan2(cross(a, b), a.x * b.x + a.y * b.y);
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

}  // namespace sensor_grid
