#pragma once

#include <istream>
#include <optional>
#include <ostream>

#include "app/arguments.h"
#include "core/room.h"
#include "plan/plan.h"

namespace sensor_grid {

// Reads the sensors of --sensors (from `in` for "-") and checks, completes or compares them in
// `room`, or when there is none in the rectangle of values[1] and values[2], the longer side
// first as the plans take it; `request` says the range as typed, the clearance and the limits.
// Writes to `out` in the format asked for, and a refusal to `err` with nothing on `out`.
// Returns 2 for a refusal, else 0 (the caller checks the writing).
int run_sensor_check(const Arguments& arguments, const float (&values)[3], std::optional<Room> room,
                     const PlanRequest& request, std::istream& in, std::ostream& out,
                     std::ostream& err);

}  // namespace sensor_grid
