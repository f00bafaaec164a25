#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "patterns/lattice_fit.h"
#include "patterns/patterns.h"

namespace sensor_grid {
namespace {

// Staggered rows across a room whose rows run along `along` and stack across `across`: row k
// at y0 + k h; even rows hold `columns` sensors at the centres of cells w = along / columns
// wide, odd rows `columns` + 1 at the cells' edges, both walls included.
struct StaggeredRows {
  bool rows_along_length = true;
  std::int64_t columns = 0;
  std::int64_t rows = 0;
  double y0 = 0.0;
  double h = 0.0;
  std::int64_t count = 0;
  friend bool operator==(const StaggeredRows&, const StaggeredRows&) = default;
};

// The staggered rows with the fewest sensors that cover within `rho` in one orientation. The
// triangles between rows need (w^2/4 + h^2) / (2h) <= rho, the walls along the rows (and the
// corners) y0^2 + w^2/4 <= rho^2; the walls across the rows lie on the triangles' edges.
std::optional<StaggeredRows> fewest_rows(double rho, double along, double across,
                                         bool rows_along_length) {
  const double limit = static_cast<double>(max_pattern_sensors);
  const double first_columns = std::max(1.0, std::floor(along / (2.0 * rho)));
  const double least_rows = std::max(1.0, std::ceil(across / (2.0 * rho)));
  if (first_columns > limit) return std::nullopt;
  std::optional<StaggeredRows> best;
  for (auto columns = static_cast<std::int64_t>(first_columns); columns <= max_pattern_sensors;
       ++columns) {
    const auto c = static_cast<double>(columns);
    if (best && c * least_rows >= static_cast<double>(best->count)) break;
    const double w = along / c;
    const double slack = rho * rho - w * w / 4.0;
    if (slack < 0.0 || (slack == 0.0 && across > 0.0)) continue;
    const double s = std::sqrt(slack);
    StaggeredRows design{rows_along_length, columns, 1, across / 2.0, 0.0, 0};
    if (across / 2.0 > s) {
      const double rows = 1.0 + std::ceil((across - 2.0 * s) / (rho + s));
      if (rows > limit) continue;
      // Rows as far apart as the walls allow, in proportion, but never flatter than the
      // triangles' limit rho - s.
      const double scale = across / (2.0 * s + (rows - 1.0) * (rho + s));
      double h = std::max(scale * (rho + s), rho - s);
      double y0 = (across - (rows - 1.0) * h) / 2.0;
      if (y0 < 0.0) continue;
      // The scale is at most 1, so y0 is at most s but for rounding; a rounding above s would
      // leave the wall between two sensors of the first row a hair out of reach.
      y0 = std::min(y0, s);
      h = (across - 2.0 * y0) / (rows - 1.0);
      design.rows = static_cast<std::int64_t>(rows);
      design.y0 = y0;
      design.h = h;
    }
    const double count =
        static_cast<double>(design.rows) * c + static_cast<double>(design.rows / 2);
    if (count > limit) continue;
    design.count = design.rows * columns + design.rows / 2;
    if (!best || design.count < best->count) best = design;
  }
  return best;
}

std::optional<StaggeredRows> fewest_staggered(double rho, double l, double b) {
  const std::optional<StaggeredRows> along_length = fewest_rows(rho, l, b, true);
  const std::optional<StaggeredRows> along_breadth = fewest_rows(rho, b, l, false);
  if (!along_length) return along_breadth;
  if (along_breadth && along_breadth->count < along_length->count) return along_breadth;
  return along_length;
}

// Calls emit(x, y) for each sensor of `rows` in the room [0, length] x [0, breadth].
template <class Emit>
void place(const StaggeredRows& rows, double length, double breadth, Emit emit) {
  const double along = rows.rows_along_length ? length : breadth;
  const double across = rows.rows_along_length ? breadth : length;
  const auto c = static_cast<double>(rows.columns);
  for (std::int64_t k = 0; k < rows.rows; ++k) {
    const double y =
        k + 1 == rows.rows && k > 0 ? across - rows.y0 : rows.y0 + static_cast<double>(k) * rows.h;
    const bool odd = k % 2 == 1;
    const std::int64_t count = odd ? rows.columns + 1 : rows.columns;
    for (std::int64_t j = 0; j < count; ++j) {
      const double x = (static_cast<double>(j) + (odd ? 0.0 : 0.5)) * along / c;
      if (rows.rows_along_length) {
        emit(x, y);
      } else {
        emit(y, x);
      }
    }
  }
}

}  // namespace

std::vector<Point> staggered_sites(double rho, double length, double breadth) {
  std::vector<Point> sites;
  if (const std::optional<StaggeredRows> rows = fewest_staggered(rho, length, breadth)) {
    place(*rows, length, breadth, [&](double x, double y) { sites.push_back({x, y}); });
  }
  return sites;
}

std::int64_t staggered_count(double rho, double length, double breadth) {
  const std::optional<StaggeredRows> rows = fewest_staggered(rho, length, breadth);
  return rows ? rows->count : 0;
}

std::int64_t fewest_in_hex_pattern(float r, const Room& room) {
  const double length = room.length();
  const double breadth = room.breadth();
  return lattice_fit::first_count<StaggeredRows>(
      r, room, [&](double rho) { return fewest_staggered(rho, length, breadth); });
}

PointLayout hex_pattern(float r, const Room& room, const PatternOptions& options) {
  const float l = room.length();
  const float b = room.breadth();
  const double length = l;
  const double breadth = b;
  return lattice_fit::lattice_pattern<StaggeredRows>(
      LatticeKind::hex, r, room, options,
      [&](double rho) { return fewest_staggered(rho, length, breadth); },
      [&](const StaggeredRows& rows, std::vector<Sensor>& sensors) {
        place(rows, length, breadth, [&](double x, double y) {
          sensors.push_back({lattice_fit::coordinate(x, l), lattice_fit::coordinate(y, b)});
        });
        const double w =
            (rows.rows_along_length ? length : breadth) / static_cast<double>(rows.columns);
        return LatticeShape{
            static_cast<std::int32_t>(rows.rows),
            static_cast<std::int32_t>(rows.rows > 1 ? rows.columns + 1 : rows.columns),
            rows.rows_along_length, static_cast<float>(w), static_cast<float>(rows.h)};
      });
}

}  // namespace sensor_grid
