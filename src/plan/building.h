#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/room.h"
#include "plan/detector_rule.h"
#include "plan/plan.h"

namespace sensor_grid {

// One room of a building, ready to plan: its values read as numbers, or why they cannot be.
struct BuildingRoom {
  std::string name;
  // Where the room is in its file: a line or a feature number, from 1.
  std::size_t number = 0;
  // Why the room is not planned, as standard error tells it: what is wrong with its entry, in
  // lower case without a full stop, or its values refused as a sentence, as the command line
  // refuses values; empty when it may be planned.
  std::string refusal;
  float range = 0.0f;
  std::string range_as_typed;
  std::string clearance_as_typed;
  // The room: a rectangle of the sides given, the longer first, or a room of any shape where
  // it stands.
  Room room;
  // The sides were given breadth first, and exchanged.
  bool swapped = false;
  // The detector code's rule that set the range and the clearance, if one did; the request
  // points at it only where the room is planned, as the room moves between threads.
  std::optional<AppliedRule> rule;
  // What the user should know of the room though it is planned, for standard error; empty if
  // nothing.
  std::string note;
  // The pattern, the clearance and the most sensors; its range_as_typed, clearance_as_typed,
  // rule and progress are set when the room is planned.
  PlanRequest request;
};

// A room of a building and its plan, or why it has none.
struct BuildingAnswer {
  BuildingRoom room;
  PlanResult result;

  bool failed() const { return !room.refusal.empty() || result.refusal != Refusal::none; }
};

// The sums over the rooms of a building.
struct BuildingTotals {
  std::int64_t rooms = 0;
  // Rooms refused, before or in planning: any makes the run a failure.
  std::int64_t failed = 0;
  std::int64_t sensors = 0;
  // Of the rooms answered, in square metres.
  double area = 0.0;
  // The sum of the rooms' lower bounds: no layout covers them all with fewer.
  std::int64_t fewest_possible = 0;

  void add(const BuildingAnswer& answer);
};

// Plans one room of a building; a room refused before planning is passed on as it is.
BuildingAnswer plan_building_room(BuildingRoom room);

// Fills the next room; false once there are no more.
using BuildingSource = std::function<bool(BuildingRoom&)>;
// Takes the answer of the next room in input order; false stops the work (a failed write).
using BuildingSink = std::function<bool(BuildingAnswer&&)>;

struct BuildingOptions {
  // Rooms planned at once, each on a thread of its own; 1 plans on the calling thread.
  unsigned jobs = 1;
  // The most rooms read and not yet handed on. 0 for four batches a job, a worker being handed
  // one room at a time while rooms take long to plan and up to 64 while they take microseconds;
  // a window that is given keeps the batches small enough for two a job.
  std::size_t window = 0;
};

// Plans every room of `source` and hands each answer to `sink` in the order of the source, as
// soon as it and every room before it are planned. At most `window` rooms are held at once,
// whatever the number of rooms. The answers are the same for any number of jobs. An exception
// from planning is thrown again here once the threads are stopped.
void plan_building(const BuildingSource& source, const BuildingSink& sink,
                   const BuildingOptions& options);

}  // namespace sensor_grid
