#pragma once

#include <optional>
#include <string_view>

#include "core/decimal.h"
#include "core/geometry.h"
#include "core/room.h"
#include "core/sensor.h"
#include "search/region.h"

namespace sensor_grid {

// Where a sensor may stand in a room: on its floor (walls included) and at least a clearance
// from every wall, of the outline and of every hole, judged exactly for single-precision
// coordinates.
class SensorPlaces {
 public:
  // `clearance` in metres, finite and not negative; `clearance_as_typed` its decimal as the
  // user typed it, if known, which the decimals written for a sensor must keep from the walls
  // as typed (else the decimal written for `clearance`).
  SensorPlaces(const Room& room, float clearance, std::string_view clearance_as_typed = {});

  bool allows(Sensor sensor) const;
  // The allowed single-precision point nearest to `p` among the few around it (two units in
  // the last place either way), or none.
  std::optional<Sensor> place(Point p) const;

 private:
  bool clear_of_walls(Sensor sensor) const;
  bool written_clear_of_walls(Sensor sensor) const;

  const Room* room_;
  double clearance_;
  Decimal typed_clearance_;
  double typed_clearance_near_ = 0.0;
  Region walls_;
  Region typed_walls_;
};

}  // namespace sensor_grid
