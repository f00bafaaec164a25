#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "patterns/lattice_fit.h"
#include "patterns/patterns.h"

namespace sensor_grid {
namespace {

struct CellLattice {
  std::int64_t nx = 0;
  std::int64_t ny = 0;
  std::int64_t count = 0;
  friend bool operator==(const CellLattice&, const CellLattice&) = default;
};

// The fewest equal cells whose half-diagonal is within `rho`, or none within the limit.
std::optional<CellLattice> fewest_cells(double rho, double l, double b) {
  const double limit = static_cast<double>(max_pattern_sensors);
  const double first_nx = std::max(1.0, std::ceil(l / (2.0 * rho)));
  const double least_ny = std::max(1.0, std::ceil(b / (2.0 * rho)));
  if (first_nx > limit) return std::nullopt;
  std::optional<CellLattice> best;
  for (auto nx = static_cast<std::int64_t>(first_nx); nx <= max_pattern_sensors; ++nx) {
    const double cells_x = static_cast<double>(nx);
    if (best && cells_x * least_ny >= static_cast<double>(best->count)) break;
    const double width = l / cells_x;
    const double room = 4.0 * rho * rho - width * width;
    double ny = 1.0;
    if (b > 0.0) {
      if (room <= 0.0) continue;
      ny = std::max(1.0, std::ceil(b / std::sqrt(room)));
    } else if (room < 0.0) {
      continue;
    }
    if (cells_x * ny > limit) continue;
    const auto rows = static_cast<std::int64_t>(ny);
    if (!best || nx * rows < best->count) best = CellLattice{nx, rows, nx * rows};
  }
  return best;
}

template <class Emit>
void place(const CellLattice& cells, double length, double breadth, Emit emit) {
  const auto nx = static_cast<double>(cells.nx);
  const auto ny = static_cast<double>(cells.ny);
  for (std::int64_t row = 0; row < cells.ny; ++row) {
    const double y = (static_cast<double>(row) + 0.5) * breadth / ny;
    for (std::int64_t column = 0; column < cells.nx; ++column) {
      emit((static_cast<double>(column) + 0.5) * length / nx, y);
    }
  }
}

}  // namespace

std::vector<Point> cell_lattice_sites(double rho, double length, double breadth) {
  std::vector<Point> sites;
  if (const std::optional<CellLattice> cells = fewest_cells(rho, length, breadth)) {
    place(*cells, length, breadth, [&](double x, double y) { sites.push_back({x, y}); });
  }
  return sites;
}

std::int64_t cell_lattice_count(double rho, double length, double breadth) {
  const std::optional<CellLattice> cells = fewest_cells(rho, length, breadth);
  return cells ? cells->count : 0;
}

std::int64_t fewest_in_square_pattern(float r, const Room& room) {
  const double length = room.length();
  const double breadth = room.breadth();
  return lattice_fit::first_count<CellLattice>(
      r, room, [&](double rho) { return fewest_cells(rho, length, breadth); });
}

PointLayout square_pattern(float r, const Room& room, const PatternOptions& options) {
  const float l = room.length();
  const float b = room.breadth();
  const double length = l;
  const double breadth = b;
  return lattice_fit::lattice_pattern<CellLattice>(
      LatticeKind::square, r, room, options,
      [&](double rho) { return fewest_cells(rho, length, breadth); },
      [&](const CellLattice& cells, std::vector<Sensor>& sensors) {
        place(cells, length, breadth, [&](double x, double y) {
          sensors.push_back({lattice_fit::coordinate(x, l), lattice_fit::coordinate(y, b)});
        });
        return LatticeShape{static_cast<std::int32_t>(cells.ny),
                            static_cast<std::int32_t>(cells.nx), true,
                            static_cast<float>(length / static_cast<double>(cells.nx)),
                            static_cast<float>(breadth / static_cast<double>(cells.ny))};
      });
}

}  // namespace sensor_grid
