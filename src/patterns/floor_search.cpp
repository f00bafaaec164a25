#include "patterns/floor_search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "patterns/clearance.h"
#include "patterns/floor_lattice.h"
#include "patterns/lower_bound.h"
#include "patterns/search_effort.h"
#include "proof/coverage.h"
#include "search/cover_search.h"
#include "search/region.h"

namespace sensor_grid {
namespace {

// A point of `standing` at random: drawn from its bounding box until one lies in it.
Point random_point(const Region& standing, std::mt19937_64& random) {
  const Box& box = standing.bounds();
  Point p;
  for (int tries = 0; tries < 1000; ++tries) {
    p = {box.x0 + unit(random) * (box.x1 - box.x0), box.y0 + unit(random) * (box.y1 - box.y0)};
    if (standing.contains(p)) return p;
  }
  return standing.nearest(p);
}

// The starting sites of one attempt at `n` sites, from the `previous` covering of n + 1 sites:
// without the site of the smallest cell; then in turn random sites and the previous covering
// without a random site, shaken.
std::vector<Point> start_of(int attempt, std::size_t n, const std::vector<Point>& previous,
                            CoverSearch& search, const Region& standing, std::mt19937_64& random) {
  std::vector<Point> sites;
  if (attempt % 2 == 1) {
    for (std::size_t i = 0; i < n; ++i) sites.push_back(random_point(standing, random));
    return sites;
  }
  std::size_t dropped = 0;
  if (attempt == 0) {
    search.approximate_covering_radius(previous);
    for (std::size_t i = 1; i < previous.size(); ++i) {
      if (search.cell_area(i) < search.cell_area(dropped)) dropped = i;
    }
  } else {
    dropped = static_cast<std::size_t>(unit(random) * static_cast<double>(previous.size()));
  }
  const double jitter = attempt == 0 ? 0.0 : 0.1;
  for (std::size_t i = 0; i < previous.size(); ++i) {
    if (i == dropped) continue;
    sites.push_back({previous[i].x + jitter * (unit(random) - 0.5),
                     previous[i].y + jitter * (unit(random) - 0.5)});
  }
  search.clamp(sites);
  return sites;
}

}  // namespace

PointLayout best_over_floor(float r, const Room& room, const PatternOptions& options) {
  PointLayout square = options.square ? *options.square : square_pattern(r, room, options);
  PointLayout hex = options.hex ? *options.hex : hex_pattern(r, room, options);
  PointLayout best =
      !hex.sensors.empty() && (square.sensors.empty() || hex.sensors.size() < square.sensors.size())
          ? std::move(hex)
          : std::move(square);
  if (best.sensors.empty()) return best;
  const auto lattice_count = static_cast<std::int64_t>(best.sensors.size());
  const auto report = [&](std::int64_t trying, std::int64_t fewest) {
    if (options.progress) options.progress(SearchStatus{trying, fewest});
  };
  report(lattice_count, lattice_count);
  if (lattice_count <= 1 || lattice_count > largest_search) return best;

  // Lengths in ranges from the corner of the room's bounding box.
  const ScaledFloor scaled = scaled_floor(room, options.clearance, r);
  const Region standing(scaled.standing);
  // A floor of many corners, as a curved wall drawn as a polyline has, is searched with walls
  // within a thousandth of the range of its own, taken off the goal: its cells are clipped to
  // far fewer walls. The proof still judges the floor itself.
  constexpr double tolerance = 1e-3;
  std::vector<Polygon> searched_floor = simplified(scaled.floor, tolerance);
  const bool simpler = corner_count(searched_floor) < corner_count(scaled.floor);
  const auto walls = static_cast<std::int64_t>(simpler ? corner_count(searched_floor)
                                                       : corner_count(scaled.floor));
  const double goal = 1.0 - 2.0 * rounding_margin(room, r) - (simpler ? tolerance : 0.0);
  CoverSearch search(Region(simpler ? std::move(searched_floor) : scaled.floor), standing, goal,
                     goal * (1.0 - 1e-5));
  const SensorPlaces places(room, options.clearance, options.clearance_as_typed);
  const std::int64_t fewest_possible = fewest_possible_sensors(r, room);

  std::vector<std::vector<Point>> coverings;
  std::vector<Point> previous;
  for (const Sensor& p : best.sensors) {
    previous.push_back(
        {(p.x - scaled.origin.x) / scaled.unit, (p.y - scaled.origin.y) / scaled.unit});
  }
  // The search's work: its steps, each costing about the sites and the walls they are clipped to.
  std::int64_t work = 0;
  for (std::int64_t n = lattice_count - 1; n >= fewest_possible && !best.cut_short; --n) {
    const Effort effort = effort_for(n);
    std::mt19937_64 random(static_cast<std::uint64_t>(n) * 0x9E3779B97F4A7C15ull);
    bool covered = false;
    std::vector<Point> sites;
    for (int attempt = 0; attempt < effort.starts && !covered; ++attempt) {
      if (work > largest_floor_work) {
        best.cut_short = true;
        break;
      }
      report(n, n + 1);
      sites = start_of(attempt, static_cast<std::size_t>(n), previous, search, standing, random);
      covered = search.improve(sites, effort.iterations);
      work += search.last_steps() * (n + walls);
    }
    if (!covered) break;
    coverings.push_back(sites);
    previous = std::move(sites);
  }

  for (auto covering = coverings.rbegin(); covering != coverings.rend(); ++covering) {
    std::vector<Sensor> sensors;
    sensors.reserve(covering->size());
    for (const Point& p : *covering) {
      const Point metres{scaled.origin.x + p.x * scaled.unit, scaled.origin.y + p.y * scaled.unit};
      if (const std::optional<Sensor> sensor = places.place(metres)) sensors.push_back(*sensor);
    }
    const Coverage coverage = prove_coverage(r, room, sensors);
    if (coverage.covered) {
      report(static_cast<std::int64_t>(sensors.size()), static_cast<std::int64_t>(sensors.size()));
      PointLayout layout;
      layout.sensors = std::move(sensors);
      layout.coverage = coverage;
      layout.cut_short = best.cut_short;
      return layout;
    }
  }
  return best;
}

}  // namespace sensor_grid
