#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "patterns/band_rows.h"
#include "patterns/floor_search.h"
#include "patterns/lattice_fit.h"
#include "patterns/lower_bound.h"
#include "patterns/patterns.h"
#include "patterns/search_effort.h"
#include "patterns/step_down.h"
#include "search/clipped_cells.h"
#include "search/cover_search.h"

namespace sensor_grid {
namespace {

// The sites of a lattice design (staggered_sites or cell_lattice_sites) stretched as far as it
// goes with at most `n` sites, topped up at random to `n`.
template <class Design>
std::vector<Point> stretched_lattice(Design design, std::size_t n, double length, double breadth,
                                     std::mt19937_64& random) {
  double fits = 8.0;
  double too_small = 1.0;
  std::vector<Point> sites = design(fits, length, breadth);
  if (sites.empty() || sites.size() > n) return {};
  for (int halving = 0; halving < 40; ++halving) {
    const double middle = (fits + too_small) / 2.0;
    std::vector<Point> trial = design(middle, length, breadth);
    if (!trial.empty() && trial.size() <= n) {
      fits = middle;
      sites = std::move(trial);
    } else {
      too_small = middle;
    }
  }
  while (sites.size() < n) sites.push_back({unit(random) * length, unit(random) * breadth});
  return sites;
}

// `n` sites in `rows` rows across the room [0, length] x [0, breadth], the rows along the length
// or the breadth: each row's sites (n / rows, or one more) at the centres of equal cells, every
// other row shifted a quarter of a cell one way and the rest the other way.
std::vector<Point> shifted_rows(std::size_t n, std::size_t rows, bool along_length, double length,
                                double breadth) {
  const double along = along_length ? length : breadth;
  const double across = along_length ? breadth : length;
  std::vector<Point> sites;
  for (std::size_t row = 0; row < rows; ++row) {
    const std::size_t count = (row + 1) * n / rows - row * n / rows;
    const double y = (static_cast<double>(row) + 0.5) * across / static_cast<double>(rows);
    const double shift = row % 2 == 0 ? 0.25 : -0.25;
    for (std::size_t k = 0; k < count; ++k) {
      const double x = std::clamp(
          (static_cast<double>(k) + 0.5 + shift) * along / static_cast<double>(count), 0.0, along);
      sites.push_back(along_length ? Point{x, y} : Point{y, x});
    }
  }
  return sites;
}

// One layout of shifted_rows to start from.
struct RowsStart {
  std::size_t rows = 0;
  bool along_length = true;
};

// The shifted rows tried for `n` sites (lengths in ranges): as many rows as the thinnest covering
// needs, 1.5 ranges apart, one fewer and one more; along the length, and along the breadth too
// unless the room is square.
std::vector<RowsStart> rows_starts(std::size_t n, double length, double breadth) {
  std::vector<RowsStart> starts;
  for (const bool along_length : {true, false}) {
    if (!along_length && length == breadth) break;
    const double across = along_length ? breadth : length;
    const auto middle = static_cast<std::size_t>(std::max(1.0, std::round(across / 1.5)));
    for (std::size_t rows = middle > 1 ? middle - 1 : 1; rows <= middle + 1; ++rows) {
      if (rows <= n) starts.push_back({rows, along_length});
    }
  }
  return starts;
}

// The starting sites of attempt `attempt` at `n` sites, from the `previous` covering of n + 1
// sites: without the site of the smallest cell; the lattices stretched to n sites; shifted rows;
// then in turn random sites and the previous covering without a random site, shaken.
std::vector<Point> start_of(std::size_t attempt, std::size_t n, std::span<const Point> previous,
                            std::span<const RowsStart> rows, const Restarts& restarts,
                            double length, double breadth, std::mt19937_64& random) {
  std::vector<Point> sites;
  if (attempt == 1) sites = stretched_lattice(staggered_sites, n, length, breadth, random);
  if (attempt == 2) sites = stretched_lattice(cell_lattice_sites, n, length, breadth, random);
  if (attempt >= 3 && attempt < 3 + rows.size()) {
    const RowsStart& start = rows[attempt - 3];
    sites = shifted_rows(n, start.rows, start.along_length, length, breadth);
  }
  if (!sites.empty()) return sites;
  const auto anywhere = [&](std::mt19937_64& draws) {
    return Point{unit(draws) * length, unit(draws) * breadth};
  };
  return restarts.alternating(attempt, previous, n, anywhere, random);
}

// The sensors of a layout, or one more than the most for a room that needs too many.
std::int64_t count(const PointLayout& layout) {
  return layout.too_many ? max_pattern_sensors + 1
                         : static_cast<std::int64_t>(layout.sensors.size());
}

// square_pattern's answer, taken from `options` when known.
PointLayout square_of(float r, const Room& room, const PatternOptions& options) {
  return options.square ? *options.square : square_pattern(r, room);
}

// hex_pattern's answer, taken from `options` when known.
PointLayout hex_of(float r, const Room& room, const PatternOptions& options) {
  return options.hex ? *options.hex : hex_pattern(r, room);
}

// The better of square_pattern and hex_pattern (fewer sensors; the square lattice on a tie),
// proving the other only if its design could have fewer.
PointLayout better_lattice(float r, const Room& room, const PatternOptions& options) {
  if (fewest_possible_sensors(r, room) > max_pattern_sensors) {
    return PointLayout{true, {}, std::nullopt, {}};
  }
  const float l = room.length();
  const float b = room.breadth();
  const std::int64_t square_design = cell_lattice_count(r, l, b);
  const std::int64_t hex_design = staggered_count(r, l, b);
  if (hex_design != 0 && (square_design == 0 || hex_design < square_design)) {
    PointLayout hex = hex_of(r, room, options);
    if (square_design != 0 && square_design < count(hex)) {
      PointLayout square = square_of(r, room, options);
      if (count(square) <= count(hex)) return square;
    }
    return hex;
  }
  PointLayout square = square_of(r, room, options);
  if (hex_design != 0 && hex_design < count(square)) {
    PointLayout hex = hex_of(r, room, options);
    if (count(hex) < count(square)) return hex;
  }
  return square;
}

// The fewest sensors that square_pattern or hex_pattern could have, from their designs alone;
// one more than the most when neither lays the room out.
std::int64_t fewest_in_lattices(float r, const Room& room) {
  std::int64_t fewest = max_pattern_sensors + 1;
  for (const std::int64_t design :
       {fewest_in_square_pattern(r, room), fewest_in_hex_pattern(r, room)}) {
    if (design != 0) fewest = std::min(fewest, design);
  }
  return fewest;
}

// The fewest sensors that the search finds from the better lattice, stepping the count down.
PointLayout searched(float r, const Room& room, const PatternOptions& options) {
  const SearchProgress& progress = options.progress;
  PointLayout best = better_lattice(r, room, options);
  if (best.too_many) return best;
  const auto lattice_count = static_cast<std::int64_t>(best.sensors.size());
  const auto report = [&](std::int64_t trying, std::int64_t fewest) {
    if (progress) progress(SearchStatus{trying, fewest});
  };
  report(lattice_count, lattice_count);
  const double rd = r;
  const float l = room.length();
  const float b = room.breadth();
  if (lattice_count <= 1 || lattice_count > largest_search || b < 1e-3f * r) return best;

  // Lengths in ranges; the goal leaves room for the rounding of coordinates to single
  // precision and to the decimals written.
  const double length = l / rd;
  const double breadth = b / rd;
  const double goal = 1.0 - 0x1p-22 - 0x1p-22 * length;
  CoverSearch search(room, rd, goal, goal * (1.0 - 1e-5));
  const std::int64_t fewest_possible = fewest_possible_sensors(r, room);

  std::vector<Point> previous;
  for (const Sensor& p : best.sensors) previous.push_back({p.x / rd, p.y / rd});
  const Restarts restarts(search);
  const auto attempt = [&](std::int64_t n, std::size_t k, std::span<const Point> last,
                           std::mt19937_64& random) -> std::optional<Attempted> {
    const auto sites_wanted = static_cast<std::size_t>(n);
    const std::vector<RowsStart> rows = rows_starts(sites_wanted, length, breadth);
    const Effort effort = effort_for(n);
    if (k >= static_cast<std::size_t>(effort.starts) + rows.size()) return std::nullopt;
    report(n, n + 1);
    Attempted tried{start_of(k, sites_wanted, last, rows, restarts, length, breadth, random)};
    tried.covered = search.improve(tried.sites, effort.iterations);
    return tried;
  };
  const std::vector<std::vector<Point>> coverings =
      coverings_stepping_down(lattice_count - 1, fewest_possible, std::move(previous), attempt);

  const auto to_sensors = [&](const std::vector<Point>& covering) {
    std::vector<Sensor> sensors;
    sensors.reserve(covering.size());
    for (const Point& p : covering) {
      sensors.push_back(
          {lattice_fit::coordinate(p.x * rd, l), lattice_fit::coordinate(p.y * rd, b)});
    }
    return sensors;
  };
  if (std::optional<ProvenSensors> fewest = fewest_proven(r, room, coverings, to_sensors)) {
    const auto sensors = static_cast<std::int64_t>(fewest->sensors.size());
    report(sensors, sensors);
    return PointLayout{false, std::move(fewest->sensors), std::nullopt, fewest->coverage};
  }
  return best;
}

}  // namespace

PointLayout best_pattern(float r, const Room& room, const PatternOptions& options) {
  if (!room.is_rectangle() || options.clearance > 0.0f) return best_over_floor(r, room, options);
  const SearchProgress& progress = options.progress;
  if (fewest_possible_sensors(r, room) > max_pattern_sensors) {
    return PointLayout{true, {}, std::nullopt, {}};
  }
  // Past the search's reach, rows with fewer sensors than the lattices' designs need no
  // lattice proven.
  const std::int64_t lattice_design = fewest_in_lattices(r, room);
  PointLayout rows;
  if (lattice_design > largest_search) rows = band_rows(r, room, lattice_design);
  if (rows.sensors.empty()) {
    PointLayout found = searched(r, room, options);
    rows = band_rows(r, room, count(found));
    if (rows.sensors.empty()) return found;
  }
  if (progress) {
    const auto sensors = static_cast<std::int64_t>(rows.sensors.size());
    progress(SearchStatus{sensors, sensors});
  }
  return rows;
}

}  // namespace sensor_grid
