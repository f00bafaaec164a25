#include "plan/plan.h"

#include <utility>

#include "core/decimal.h"
#include "patterns/lower_bound.h"
#include "proof/grid_coverage.h"

namespace sensor_grid {
namespace {

// Whether a coverage is within the range, in single precision and as typed (exactly).
bool within_range(const Coverage& coverage, const Plan& plan, const PlanRequest& request) {
  return coverage.worst_bound <= plan.range &&
         (request.range_as_typed.empty() ||
          compare_decimal(request.range_as_typed, coverage.worst_bound) >= 0);
}

// Lays the room out in a pattern that places points.
Refusal lay_out_points(Plan& plan, const PatternInfo& pattern, const PlanRequest& request) {
  // No layout needs fewer, so a room beyond the limit is refused before any work.
  if (plan.fewest_possible > request.max_sensors) {
    return Refusal::too_many_sensors;
  }
  // Lays the room out with range r, using and keeping the lattices in the request's memo.
  LatticeMemo* const memo = request.lattices;
  const auto lay_out_with = [&](float r) {
    PatternOptions options{request.clearance, request.progress};
    options.clearance_as_typed = request.clearance_as_typed;
    options.cover = request.cover;
    if (memo != nullptr && pattern.pattern == Pattern::best) {
      options.square = memo->find(Pattern::square, r);
      options.hex = memo->find(Pattern::hex, r);
    }
    PointLayout laid = pattern.lay_out(r, plan.room, options);
    if (memo != nullptr &&
        (pattern.pattern == Pattern::square || pattern.pattern == Pattern::hex)) {
      memo->kept.push_back({pattern.pattern, r, laid});
    }
    return laid;
  };
  PointLayout layout = lay_out_with(plan.range);
  const float typed = at_most_decimal(request.range_as_typed, plan.range);
  if (!layout.sensors.empty() && !within_range(layout.coverage, plan, request) && typed > 0.0f) {
    // Laid out again for the range typed, a little below its single-precision value.
    PointLayout again = lay_out_with(typed);
    if (!again.sensors.empty()) layout = std::move(again);
  }
  if (pattern.pattern == Pattern::best && !layout.sensors.empty() &&
      !within_range(layout.coverage, plan, request)) {
    // A range typed below the smallest float cannot be laid out again: the search's answer
    // gives way to a lattice that is covered within it, as best never does worse than they do.
    bool covered = false;
    for (const Pattern lattice : {Pattern::square, Pattern::hex}) {
      PatternOptions options{request.clearance, request.progress};
      options.clearance_as_typed = request.clearance_as_typed;
      options.cover = request.cover;
      PointLayout other = pattern_info(lattice).lay_out(plan.range, plan.room, options);
      if (!other.sensors.empty() && within_range(other.coverage, plan, request) &&
          (!covered || other.sensors.size() < layout.sensors.size())) {
        layout = std::move(other);
        covered = true;
      }
    }
  }
  if (layout.shortfall == ClearanceShortfall::no_room) return Refusal::clearance_leaves_no_room;
  if (layout.shortfall == ClearanceShortfall::out_of_reach) return Refusal::clearance_out_of_reach;
  if (layout.too_many || static_cast<std::int64_t>(layout.sensors.size()) > request.max_sensors) {
    return Refusal::too_many_sensors;
  }
  if ((request.cover > 1 || plan.room.sight()) && !layout.coverage.covered) {
    return Refusal::cover_not_found;
  }
  plan.sensors = SensorSet(std::move(layout.sensors));
  plan.lattice = layout.lattice;
  plan.coverage = layout.coverage;
  plan.coverage.covered = within_range(plan.coverage, plan, request);
  plan.search_cut_short = layout.cut_short;
  return Refusal::none;
}

// Lays the room out in the classic grid.
Refusal lay_out_grid(Plan& plan, const PlanRequest& request) {
  const float length = plan.room.length();
  const float breadth = plan.room.breadth();
  LayoutResult layout = compute_layout(plan.range, length, breadth);
  if (layout.error == LayoutError::too_many_sensors || layout.layout.tn > request.max_sensors) {
    return Refusal::too_many_sensors;
  }
  plan.grid_layout = layout.layout;
  if (plan.grid_layout.edges) {
    // The corners stand a whole side apart.
    plan.sensors = SensorSet(Positions{2, length, length}, Positions{2, breadth, breadth});
  } else {
    plan.sensors = SensorSet(plan.grid_layout.lengths, plan.grid_layout.breadths);
  }
  if (request.prove && (request.cover > 1 || plan.room.sight())) {
    // Judged by the same proof as any layout, which needs the sensors one by one.
    if (plan.sensors.size() > max_pattern_sensors) return Refusal::too_many_sensors;
    std::vector<Sensor> sensors;
    plan.sensors.for_each([&](const Sensor& s) {
      sensors.push_back(s);
      return true;
    });
    plan.coverage = prove_coverage(plan.range, plan.room, sensors, request.cover);
    plan.coverage.covered = within_range(plan.coverage, plan, request);
  } else if (request.prove) {
    plan.coverage = grid_coverage(plan.range, plan.sensors.lengths(), plan.sensors.breadths());
    plan.coverage.covered = within_range(plan.coverage, plan, request);
  }
  return Refusal::none;
}

// Lays out a room whose values have passed their checks.
PlanResult lay_out(float range, Room room, bool swapped, const PlanRequest& request) {
  PlanResult result;
  Plan& plan = result.plan;
  plan.range = range;
  plan.room = std::move(room);
  plan.fewest_possible = fewest_possible_sensors(range, plan.room, request.cover);
  plan.swapped = swapped;
  plan.pattern = request.pattern;
  if (request.rule != nullptr) plan.rule = *request.rule;
  const PatternInfo& pattern = pattern_info(request.pattern);
  if (pattern.lay_out == nullptr) {
    result.refusal =
        plan.room.is_rectangle() ? lay_out_grid(plan, request) : Refusal::not_a_rectangle;
  } else {
    result.refusal = lay_out_points(plan, pattern, request);
  }
  if (result.refusal != Refusal::none) {
    // Only what was checked stays.
    Plan checked;
    checked.range = range;
    checked.room = std::move(plan.room);
    checked.fewest_possible = plan.fewest_possible;
    checked.swapped = swapped;
    plan = std::move(checked);
  }
  return result;
}

// A range that is no number to lay out with, or none.
Refusal check_range(float range) {
  return range < 0.0f ? Refusal::negative : range == 0.0f ? Refusal::zero_range : Refusal::none;
}

}  // namespace

Room rectangle_of_sides(float length, float breadth) {
  return breadth > length ? Room::rectangle(breadth, length) : Room::rectangle(length, breadth);
}

PlanResult plan_room(float range, float length, float breadth, const PlanRequest& request) {
  if (range < 0.0f || length < 0.0f || breadth < 0.0f) {
    return {Refusal::negative, {}};
  }
  if (const Refusal refusal = check_range(range); refusal != Refusal::none) {
    return {refusal, {}};
  }
  return lay_out(range, rectangle_of_sides(length, breadth), breadth > length, request);
}

PlanResult plan_room(float range, Room room, const PlanRequest& request) {
  if (const Refusal refusal = check_range(range); refusal != Refusal::none) {
    return {refusal, {}};
  }
  return lay_out(range, std::move(room), false, request);
}

}  // namespace sensor_grid
