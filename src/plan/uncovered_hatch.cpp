// Boost.Geometry 1.74 rescales the rings of an overlay by a factor that GCC cannot see is
// always set.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "plan/uncovered_hatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/boost_geometry.h"
#include "core/turn.h"

namespace sensor_grid {
namespace {

namespace bg = boost::geometry;

using BoostLine = bg::model::linestring<Point>;
using BoostLines = bg::model::multi_linestring<BoostLine>;

// The sides of the polygon drawn about each sensor's circle: its sides stand outside the circle
// by at most 1 / cos(pi / 64) - 1, under 0.13%, of the range.
constexpr int reach_sides = 64;
// The most lines across the uncovered floor; a finer spacing is widened to keep to it.
constexpr double most_lines = 1000.0;

// The directions of the polygon's corners, the same for every sensor.
const std::array<CosSin, reach_sides>& reach_turns() {
  static const std::array<CosSin, reach_sides> turns = [] {
    std::array<CosSin, reach_sides> all;
    for (int k = 0; k < reach_sides; ++k) {
      all[static_cast<std::size_t>(k)] = cos_sin_degrees(360.0 * k / reach_sides);
    }
    return all;
  }();
  return turns;
}

BoostMultiPolygon reach(Sensor sensor, double range) {
  static const double half_side_cos = cos_sin_degrees(180.0 / reach_sides).cos;
  const double corner = range / half_side_cos;
  BoostPolygon polygon;
  for (const CosSin& turn : reach_turns()) {
    polygon.outer().push_back({sensor.x + corner * turn.cos, sensor.y + corner * turn.sin});
  }
  return {polygon};
}

// The union of the sensors' reaches, joined two by two so that each union stays small.
BoostMultiPolygon reached(const SensorSet& sensors, double range) {
  std::vector<BoostMultiPolygon> parts;
  parts.reserve(static_cast<std::size_t>(sensors.size()));
  sensors.for_each([&](const Sensor& s) {
    parts.push_back(reach(s, range));
    return true;
  });
  while (parts.size() > 1) {
    std::vector<BoostMultiPolygon> joined((parts.size() + 1) / 2);
    for (std::size_t k = 0; k + 1 < parts.size(); k += 2) {
      bg::union_(parts[k], parts[k + 1], joined[k / 2]);
    }
    if (parts.size() % 2 == 1) joined.back() = std::move(parts.back());
    parts = std::move(joined);
  }
  return parts.empty() ? BoostMultiPolygon() : std::move(parts.front());
}

// Lines x - y = c, c a multiple of the step, clipped to `area`.
std::vector<Segment> hatch(const BoostMultiPolygon& area, double spacing) {
  std::vector<Segment> lines;
  if (bg::is_empty(area)) return lines;
  bg::model::box<Point> box;
  bg::envelope(area, box);
  const Point low = box.min_corner();
  const Point high = box.max_corner();
  const double least = low.x - high.y;
  const double most = high.x - low.y;
  const double step = std::max(spacing * std::numbers::sqrt2, (most - least) / most_lines);
  for (double k = std::ceil(least / step); k * step <= most; ++k) {
    const double c = k * step;
    const BoostLine across{{c + low.y - 1.0, low.y - 1.0}, {c + high.y + 1.0, high.y + 1.0}};
    BoostLines inside;
    bg::intersection(across, area, inside);
    for (const BoostLine& piece : inside) {
      for (std::size_t p = 1; p < piece.size(); ++p) lines.push_back({piece[p - 1], piece[p]});
    }
  }
  return lines;
}

}  // namespace

std::vector<Segment> hatch_uncovered(const Room& room, const SensorSet& sensors, float range,
                                     double spacing) {
  if (!(spacing > 0.0) || !std::isfinite(spacing) || !(range > 0.0f) ||
      sensors.size() > max_hatched_sensors) {
    return {};
  }
  try {
    const BoostMultiPolygon floor{to_boost(room.shape())};
    BoostMultiPolygon uncovered;
    bg::difference(floor, reached(sensors, range), uncovered);
    return hatch(uncovered, spacing);
  } catch (const bg::exception&) {
    // Boost.Geometry found the rings too close to call: no hatching rather than a wrong one.
    return {};
  }
}

}  // namespace sensor_grid
