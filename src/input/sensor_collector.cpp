#include "input/sensor_collector.h"

#include <cstdint>
#include <utility>

#include "core/numbers.h"
#include "core/read_number.h"
#include "core/room_frame.h"
#include "core/text.h"
#include "input/text_place.h"

namespace sensor_grid {
namespace {

// A sensor of a frame at `origin`, as it stands in the building.
std::string shown_point(Sensor sensor, Point origin = {}) {
  char x[max_placed_chars];
  char y[max_placed_chars];
  const std::string_view xs(x, static_cast<std::size_t>(format_placed(x, sensor.x, origin.x) - x));
  const std::string_view ys(y, static_cast<std::size_t>(format_placed(y, sensor.y, origin.y) - y));
  return "(" + std::string(xs) + ", " + std::string(ys) + ")";
}

}  // namespace

void SensorCollector::fail(std::size_t line, const std::string& what) {
  result_.sensors = {};
  result_.refusal = terms_->name + ", line " + std::to_string(line) + ": " + what;
  result_.line = line;
}

bool SensorCollector::number(std::string_view token, std::size_t line, float& value, Axis axis) {
  if (is_non_finite_word(token)) {
    fail(line, "the coordinate " + quoted_excerpt(token) + " is not a finite number");
    return false;
  }
  if (read_decimal(token, value) == NumberEntry::too_large) {
    fail(line, "the coordinate " + quoted_excerpt(token) + " is beyond single precision");
    return false;
  }
  // A room of any shape reads its sensors into its own frame.
  const Room* const room = terms_->room;
  const double shift = room == nullptr   ? 0.0
                       : axis == Axis::x ? room->origin().x
                                         : room->origin().y;
  if (shift != 0.0) read_decimal(decimal_less(token, shift), value);
  return true;
}

bool SensorCollector::add(Sensor sensor, std::size_t line) {
  const Room* const room = terms_->room;
  if (room != nullptr && !room->contains({sensor.x, sensor.y})) {
    std::string where =
        "the sensor at " + shown_point(sensor, room->origin()) + " lies outside the room";
    if (room->is_rectangle()) {
      where += ", which runs from (0, 0) to " +
               shown_point(Sensor{room->length(), room->breadth()}) + " with x along the length";
    }
    fail(line, where + ": check the units and the origin");
    return false;
  }
  if (result_.sensors.size() == terms_->most) {
    fail(line, "more than " + with_thousands(terms_->most) + " sensors, the most a file may hold");
    return false;
  }
  result_.sensors.push_back(sensor);
  if (terms_->with_lines) result_.lines.push_back(static_cast<std::uint32_t>(line));
  return true;
}

void SensorCollector::note_header(std::size_t line, std::string_view content) {
  result_.note = terms_->name + ", line " + std::to_string(line) + ": " + quoted_excerpt(content) +
                 " is taken as a header, not as a sensor";
}

}  // namespace sensor_grid
