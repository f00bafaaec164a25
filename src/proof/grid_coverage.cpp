#include "proof/grid_coverage.h"

#include <algorithm>
#include <cmath>

#include "core/hypotenuse.h"
#include "core/numbers.h"

namespace sensor_grid {

Coverage grid_coverage(float range, const Positions& lengths, const Positions& breadths) {
  const PositionGaps along_length = measure_gaps(lengths);
  const PositionGaps along_breadth = measure_gaps(breadths);
  const double as_computed = 0.5 * hypotenuse(along_length.largest, along_breadth.largest);
  const double as_written = 0.5 * hypotenuse(largest_written_gap(lengths, along_length),
                                             largest_written_gap(breadths, along_breadth));
  // hypot rounds to the nearest double: a nudge of a few units keeps the figure above the truth.
  const double worst = std::max(as_computed, as_written) * (1.0 + 0x1p-50);

  Coverage coverage;
  coverage.worst_distance = round_up_to_float(worst);
  coverage.worst_bound = worst;
  coverage.worst_point = {
      static_cast<float>(along_length.largest_from + 0.5 * along_length.largest),
      static_cast<float>(along_breadth.largest_from + 0.5 * along_breadth.largest)};
  coverage.covered = coverage.worst_distance <= range;
  return coverage;
}

}  // namespace sensor_grid
