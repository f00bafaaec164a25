#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "patterns/floor_lattice.h"
#include "patterns/lower_bound.h"
#include "patterns/patterns.h"
#include "proof/coverage.h"
#include "search/clipped_cells.h"

namespace sensor_grid {

// The sensors of the fewest staggered rows (hex_pattern's design) that cover the room
// [0, length] x [0, breadth] within `rho`, unrounded; empty past max_pattern_sensors.
std::vector<Point> staggered_sites(double rho, double length, double breadth);

// The same for the fewest equal cells with a sensor at each centre (square_pattern's design).
std::vector<Point> cell_lattice_sites(double rho, double length, double breadth);

// The sensors that staggered_sites and cell_lattice_sites would lay out, without laying them out:
// a lower bound on hex_pattern's and square_pattern's counts at rho = r; 0 past the limit.
std::int64_t staggered_count(double rho, double length, double breadth);
std::int64_t cell_lattice_count(double rho, double length, double breadth);

// The fewest sensors that hex_pattern and square_pattern could lay out, from their designs
// alone: never more than they do; 0 when they lay out none.
std::int64_t fewest_in_hex_pattern(float r, const Room& room);
std::int64_t fewest_in_square_pattern(float r, const Room& room);

}  // namespace sensor_grid

namespace sensor_grid::lattice_fit {

// Fractions by which the design range falls short of the true range, tried in turn: a design
// that the proof finds short by rounding is designed again with more room to spare. The last
// ones are for rooms a few units of single precision wide, where only the walls' own
// coordinates are left for the sensors.
inline constexpr double margins[] = {0.0,    0x1p-22, 0x1p-18, 0x1p-14, 0x1p-10, 0x1p-7,
                                     0x1p-5, 0x1p-3,  0.5,     0.75,    0.875};

// `value` in single precision, kept within [0, limit].
inline float coordinate(double value, float limit) {
  return std::clamp(static_cast<float>(value), 0.0f, limit);
}

// The margins that fit designs for in turn. Rounding each coordinate to single precision, and
// writing it as a decimal, each move a sensor by up to half a unit in the last place of the
// longer side in either direction, and the covering radius by as much: designs leave that to
// spare (`needed`), but for the first, exact one, which is worth a proof while proofs are cheap
// (a range of exactly half the diagonal).
struct Tries {
  double needed = 0.0;
  std::vector<double> margins;
};

inline Tries tries_for(float r, const Room& room) {
  const float longer = std::max(room.length(), room.breadth());
  const double unit =
      static_cast<double>(std::nextafter(longer, std::numeric_limits<float>::infinity())) - longer;
  Tries tries{2.0 * unit / r + 0x1p-22, {0.0}};
  // In a room a few units wide, no margin makes room for rounding: every one is tried.
  if (tries.needed < 1.0) tries.margins.push_back(tries.needed);
  for (const double margin : margins) {
    if (margin > tries.needed || tries.needed >= 1.0) tries.margins.push_back(margin);
  }
  // A design needs a positive range.
  std::erase_if(tries.margins, [](double margin) { return margin >= 1.0; });
  return tries;
}

// Designs with more sensors than this are proven only with the margin needed.
inline constexpr std::int64_t cheap_proof = 10000;

// The sensors of the first design that fit tries to prove (see fit): no layout that it returns
// has fewer, as designs for shorter ranges need no fewer sensors. 0 when it proves none.
template <class Design, class DesignFn>
std::int64_t first_count(float r, const Room& room, DesignFn design) {
  if (fewest_possible_sensors(r, room) > max_pattern_sensors) return 0;
  const Tries tries = tries_for(r, room);
  for (const double margin : tries.margins) {
    const std::optional<Design> candidate = design(static_cast<double>(r) * (1.0 - margin));
    if (margin < tries.needed && candidate && candidate->count > cheap_proof) continue;
    return candidate && candidate->count <= max_pattern_sensors ? candidate->count : 0;
  }
  return 0;
}

// Designs a lattice for each margin in turn (`design(rho)` returns an optional design with a
// `count` and `operator==`), lays it out with `place(design, sensors)` (which returns its
// shape) and returns the first that the proof covers; too_many when a design needs more than
// max_pattern_sensors or none is proven.
template <class Design, class DesignFn, class PlaceFn>
PointLayout fit(float r, const Room& room, DesignFn design, PlaceFn place) {
  PointLayout layout;
  if (fewest_possible_sensors(r, room) > max_pattern_sensors) {
    layout.too_many = true;
    return layout;
  }
  const Tries tries = tries_for(r, room);
  std::optional<Design> tried;
  for (const double margin : tries.margins) {
    const std::optional<Design> candidate = design(static_cast<double>(r) * (1.0 - margin));
    if (margin < tries.needed && candidate && candidate->count > cheap_proof) continue;
    if (!candidate || candidate->count > max_pattern_sensors) break;
    if (tried && *tried == *candidate) continue;
    tried = candidate;
    std::vector<Sensor> sensors;
    sensors.reserve(static_cast<std::size_t>(candidate->count));
    const LatticeShape shape = place(*candidate, sensors);
    const Coverage coverage = prove_coverage(r, room, sensors);
    if (coverage.covered) {
      layout.sensors = std::move(sensors);
      layout.lattice = shape;
      layout.coverage = coverage;
      return layout;
    }
  }
  layout.too_many = true;
  return layout;
}

// A lattice pattern of `kind`: over a floor of any shape, lattice_over_floor; over a rectangle,
// the design that `fit` proves, kept clear of the walls when the options ask for a clearance.
template <class Design, class DesignFn, class PlaceFn>
PointLayout lattice_pattern(LatticeKind kind, float r, const Room& room,
                            const PatternOptions& options, DesignFn design, PlaceFn place) {
  if (!room.is_rectangle()) {
    return lattice_over_floor(kind, r, room, options.clearance, options.clearance_as_typed);
  }
  PointLayout fitted = fit<Design>(r, room, design, place);
  return options.clearance > 0.0f ? keeping_clearance(std::move(fitted), kind, r, room,
                                                      options.clearance, options.clearance_as_typed)
                                  : fitted;
}

}  // namespace sensor_grid::lattice_fit
