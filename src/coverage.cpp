/*
 * Decides whether sensors of a given range cover a room of length by breadth. The covering radius
 * is computed twice: once for the single-precision sites, and once for the doubles that their
 * shortest decimals read back as. The larger of the two is kept and rounded up to a float, so the
 * reported worst distance is never below either figure.
 */
#include "coverage.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "covering_radius.h"
#include "number_format.h"

namespace sensor_grid {

// Rounds to the nearest float, then steps up one float if that fell below. For values within float
// range, this gives the least float not below `value`.
float round_up_to_float(double value) {
  constexpr double largest = std::numeric_limits<float>::max();
  if (!(value <= largest)) {
    // Past the largest float, or not a number: converting would be undefined.
    return std::isnan(value) ? std::numeric_limits<float>::quiet_NaN()
                             : std::numeric_limits<float>::infinity();
  }
  if (value < -largest) {
    return std::numeric_limits<float>::lowest();
  }
  const auto rounded = static_cast<float>(value);
  if (static_cast<double>(rounded) < value) {
    return std::nextafter(rounded, std::numeric_limits<float>::infinity());
  }
  return rounded;
}

// Writes `value` as its shortest decimal and reads that back as a double. For example, 0.1f,
// exactly 0.100000001490116..., becomes the double nearest 0.1. If the parse fails, the float
// itself is kept.
double as_written(float value) {
  char text[max_real_chars];
  const char* const end = format_shortest(text, value);
  double read = value;
  std::from_chars(text, end, read);
  return read;
}

Coverage prove_coverage(float range, float length, float breadth, std::span<const Point> sensors) {
  std::vector<Site> sites;
  sites.reserve(sensors.size());
  for (const Point& p : sensors) {
    sites.push_back({p.x, p.y});
  }
  CoveringRadius worst = covering_radius({0.0, 0.0, length, breadth}, sites);

  // The decimals written may differ from the single-precision values in the last place.
  bool differs = as_written(length) != length || as_written(breadth) != breadth;
  for (Site& site : sites) {
    const Site written{as_written(static_cast<float>(site.x)),
                       as_written(static_cast<float>(site.y))};
    differs = differs || written.x != site.x || written.y != site.y;
    site = written;
  }
  if (differs) {
    const CoveringRadius read =
        covering_radius({0.0, 0.0, as_written(length), as_written(breadth)}, sites);
    if (read.distance > worst.distance) {
      worst = read;
    }
  }

  Coverage coverage;
  coverage.worst_distance = round_up_to_float(worst.distance);
  coverage.worst_point = {static_cast<float>(worst.where.x), static_cast<float>(worst.where.y)};
  // The rounded-up distance decides, and a distance equal to the range counts as covered.
  coverage.covered = coverage.worst_distance <= range;
  return coverage;
}

}  // namespace sensor_grid
