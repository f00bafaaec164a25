#include "plan/sensor_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/decimal.h"
#include "core/hypotenuse.h"
#include "patterns/clearance.h"
#include "patterns/completion.h"
#include "patterns/k_cover.h"
#include "patterns/sight_cover.h"
#include "plan/seen_regions.h"
#include "search/k_uncovered_area.h"
#include "search/uncovered_area.h"

namespace sensor_grid {
namespace {

bool within_range(const Coverage& coverage, float range, const PlanRequest& request) {
  return coverage.worst_bound <= range &&
         (request.range_as_typed.empty() ||
          compare_decimal(request.range_as_typed, coverage.worst_bound) >= 0);
}

// How far `p` stands from the nearest wall of the room, outline or hole, in metres.
double distance_to_walls(const Room& room, Point p) {
  double nearest = std::numeric_limits<double>::infinity();
  const auto ring = [&](const Ring& corners) {
    for (std::size_t k = 0; k < corners.size(); ++k) {
      const Point a = corners[k];
      const Point b = corners[(k + 1) % corners.size()];
      const double dx = b.x - a.x;
      const double dy = b.y - a.y;
      const double length2 = dx * dx + dy * dy;
      const double t = length2 > 0.0
                           ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0)
                           : 0.0;
      nearest = std::min(nearest, hypotenuse(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
    }
  };
  ring(room.shape().outline);
  for (const Ring& hole : room.shape().holes) ring(hole);
  return nearest;
}

// Lists the given sensors that stand nearer a wall than the clearance allows.
void judge_clearance(SensorCheck& check, const PlanRequest& request) {
  const SensorPlaces places(check.room, request.clearance, request.clearance_as_typed);
  for (std::size_t k = 0; k < check.given; ++k) {
    const Sensor s = check.sensors[k];
    if (places.allows(s)) continue;
    if (check.too_near.size() < max_listed_too_near) {
      check.too_near.push_back(
          {.index = k, .line = 0, .distance = distance_to_walls(check.room, {s.x, s.y})});
    }
    ++check.too_near_count;
  }
}

}  // namespace

double SensorCheck::uncovered_percent() const {
  const double area = room.area();
  return area > 0.0 ? 100.0 * uncovered_area / area : 0.0;
}

CheckResult check_sensors(float range, Room room, std::vector<Sensor> given,
                          const PlanRequest& request) {
  CheckResult result;
  if (range < 0.0f) return {Refusal::negative, {}};
  if (range == 0.0f) return {Refusal::zero_range, {}};
  SensorCheck& check = result.check;
  check.range = range;
  check.room = std::move(room);
  check.given = given.size();
  check.sensors = std::move(given);
  if (request.rule != nullptr) {
    check.rule = *request.rule;
    judge_clearance(check, request);
  }
  if (request.pattern == Pattern::best) {
    check.completed = true;
    // Completed for the range as typed when it lies below its single-precision value.
    const float goal = at_most_decimal(request.range_as_typed, range);
    PatternOptions options{request.clearance, request.progress};
    options.clearance_as_typed = request.clearance_as_typed;
    options.cover = request.cover;
    PointLayout layout =
        check.room.sight()  ? sight_completion(goal, check.room, check.sensors, options)
        : request.cover > 1 ? k_cover_completion(goal, check.room, check.sensors, options)
                            : complete_layout(goal, check.room, check.sensors, options);
    if (layout.shortfall == ClearanceShortfall::no_room)
      return {Refusal::clearance_leaves_no_room, {}};
    if (layout.shortfall == ClearanceShortfall::out_of_reach) {
      return {Refusal::clearance_out_of_reach, {}};
    }
    if (layout.too_many || static_cast<std::int64_t>(check.sensors.size() + layout.sensors.size()) >
                               request.max_sensors) {
      return {Refusal::too_many_sensors, {}};
    }
    if ((request.cover > 1 || check.room.sight()) && !layout.coverage.covered) {
      return {Refusal::cover_not_found, {}};
    }
    check.sensors.insert(check.sensors.end(), layout.sensors.begin(), layout.sensors.end());
    check.coverage = layout.coverage;
    if (check.sensors.empty()) {
      check.coverage = prove_coverage(range, check.room, check.sensors, request.cover);
    }
  } else {
    check.coverage = prove_coverage(range, check.room, check.sensors, request.cover);
  }
  check.coverage.covered = !check.sensors.empty() && within_range(check.coverage, range, request);
  check.uncovered_area =
      check.coverage.covered ? 0.0
      : check.room.sight()   ? k_uncovered_area(check.room, check.sensors, range, request.cover,
                                                seen_regions(check.room, check.sensors))
      : request.cover > 1    ? k_uncovered_area(check.room, check.sensors, range, request.cover)
                             : uncovered_floor_area(check.room, check.sensors, range);
  return result;
}

CheckResult check_sensors(float range, float length, float breadth, std::vector<Sensor> given,
                          const PlanRequest& request) {
  if (range < 0.0f || length < 0.0f || breadth < 0.0f) return {Refusal::negative, {}};
  return check_sensors(range, rectangle_of_sides(length, breadth), std::move(given), request);
}

}  // namespace sensor_grid
