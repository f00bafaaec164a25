#include "patterns/floor_search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "patterns/clearance.h"
#include "patterns/floor_lattice.h"
#include "patterns/lower_bound.h"
#include "patterns/relocation.h"
#include "patterns/search_effort.h"
#include "patterns/step_down.h"
#include "proof/coverage.h"
#include "search/cover_search.h"
#include "search/region.h"

namespace sensor_grid {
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
  // A floor cut into tiles clips each cell to the walls near it, which grow with the floor's
  // size rather than its corners.
  const auto walls = static_cast<std::int64_t>(std::min(
      simpler ? corner_count(searched_floor) : corner_count(scaled.floor), tiled_from_corners));
  const double goal = 1.0 - 2.0 * rounding_margin(room, r) - (simpler ? tolerance : 0.0);
  CoverSearch search(Region(simpler ? std::move(searched_floor) : scaled.floor), standing, goal,
                     goal * (1.0 - 1e-5));
  const SensorPlaces places(room, options.clearance, options.clearance_as_typed);
  const std::int64_t fewest_possible = fewest_possible_sensors(r, room);

  std::vector<Point> previous;
  for (const Sensor& p : best.sensors) {
    previous.push_back(
        {(p.x - scaled.origin.x) / scaled.unit, (p.y - scaled.origin.y) / scaled.unit});
  }
  const Restarts restarts(search);
  const auto anywhere = [&](std::mt19937_64& random) { return random_point(standing, random); };
  // The search's work: its steps, each costing about the sites and the walls they are clipped to.
  std::int64_t work = 0;
  RelocatingAttempts relocating(
      {&search, &standing, 0, goal, 0, relocating_rounds, relocating_pulls}, walls);
  const auto attempt = [&](std::int64_t n, std::size_t k, std::span<const Point> last,
                           std::mt19937_64& random) -> std::optional<Attempted> {
    const Effort effort = effort_for(n);
    if (k >= static_cast<std::size_t>(effort.starts)) {
      return relocating.next(n, last, restarts, random);
    }
    if (work > largest_floor_work) {
      best.cut_short = true;
      return std::nullopt;
    }
    report(n, n + 1);
    Attempted tried{restarts.alternating(k, last, static_cast<std::size_t>(n), anywhere, random)};
    search.clamp(tried.sites);
    tried.covered = search.improve(tried.sites, effort.iterations);
    work += search.last_steps() * (n + walls);
    return tried;
  };
  std::vector<std::vector<Point>> coverings;
  if (!best.cut_short) {
    coverings =
        coverings_stepping_down(lattice_count - 1, fewest_possible, std::move(previous), attempt);
  }

  const auto to_sensors = [&](const std::vector<Point>& covering) {
    std::vector<Sensor> sensors;
    sensors.reserve(covering.size());
    for (const Point& p : covering) {
      const Point metres{scaled.origin.x + p.x * scaled.unit, scaled.origin.y + p.y * scaled.unit};
      if (const std::optional<Sensor> sensor = places.place(metres)) sensors.push_back(*sensor);
    }
    return sensors;
  };
  if (std::optional<ProvenSensors> fewest = fewest_proven(r, room, coverings, to_sensors)) {
    const auto sensors = static_cast<std::int64_t>(fewest->sensors.size());
    report(sensors, sensors);
    PointLayout layout;
    layout.sensors = std::move(fewest->sensors);
    layout.coverage = fewest->coverage;
    layout.cut_short = best.cut_short;
    return layout;
  }
  return best;
}

}  // namespace sensor_grid
