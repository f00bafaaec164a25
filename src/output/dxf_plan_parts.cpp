// The parts of a DXF drawing that differ in the units of a plan: its numbers, the block that
// stands for a sensor, and the hatching of the floor that no sensor reaches.
#include <algorithm>
#include <charconv>
#include <string>

#include "core/numbers.h"
#include "output/dxf.h"
#include "plan/sight_hatch.h"
#include "plan/uncovered_hatch.h"

namespace sensor_grid::dxf {
namespace {

// The sensor's symbol: a circle 0.1 m across, its number in letters 0.1 m high beside it.
constexpr double symbol_radius = 0.05;
constexpr double tag_height = 0.1;
// Lines of hatching across a room's larger side.
constexpr double hatch_lines = 50.0;

}  // namespace

void Drawing::real(int group, double value) {
  if (!units_) {
    char text[max_real_chars];
    return code(group, {text, format_shortest(text, static_cast<float>(value))});
  }
  // Far larger than any coordinate of a room, all of whose corners are floats.
  char text[400];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
  if (error == std::errc{}) return number(group, {text, static_cast<std::size_t>(end - text)});
  const auto [last, fault] = std::to_chars(text, text + sizeof text, value);
  number(group, {text, fault == std::errc{} ? static_cast<std::size_t>(last - text) : 0});
}

void Drawing::number(int group, std::string_view metres) {
  if (!units_) return code(group, metres);
  code(group, in_units(metres, *units_));
}

void Drawing::blocks() {
  code(0, "SECTION");
  code(2, "BLOCKS");
  code(0, "BLOCK");
  code(8, "0");
  code(2, sensor_block);
  // The block holds attributes.
  code(70, "2");
  real(10, 0.0);
  real(20, 0.0);
  real(30, 0.0);
  code(3, sensor_block);
  code(0, "CIRCLE");
  code(8, "0");
  real(10, 0.0);
  real(20, 0.0);
  real(40, symbol_radius);
  for (const std::string_view tag : {room_tag, number_tag}) {
    code(0, "ATTDEF");
    code(8, "0");
    real(10, 1.5 * symbol_radius);
    real(20, tag == room_tag ? symbol_radius : -symbol_radius);
    real(40, tag_height);
    code(1, "");
    code(3, tag == room_tag ? "Room" : "Number in the room");
    code(2, tag);
    // The room's name is hidden, the number shown.
    code(70, tag == room_tag ? "1" : "0");
  }
  code(0, "ENDBLK");
  code(8, "0");
  code(0, "ENDSEC");
}

void Drawing::insert(Sensor s, Point shift, std::string_view room, std::int64_t index) {
  code(0, "INSERT");
  code(8, sensors);
  code(66, "1");
  code(2, sensor_block);
  placed(10, s.x, shift.x);
  placed(20, s.y, shift.y);
  const double x = shift.x + s.x + 1.5 * symbol_radius;
  attribute(room_tag, room, x, shift.y + s.y + symbol_radius, false);
  attribute(number_tag, std::to_string(index), x, shift.y + s.y - symbol_radius, true);
  code(0, "SEQEND");
  code(8, sensors);
}

void Drawing::attribute(std::string_view tag, std::string_view value, double x, double y,
                        bool shown) {
  code(0, "ATTRIB");
  code(8, sensors);
  real(10, x);
  real(20, y);
  real(40, tag_height);
  code(1, value);
  code(2, tag);
  code(70, shown ? "0" : "1");
}

void Drawing::centred_lines(double x, double y, double width, double height,
                            const std::vector<std::string>& lines) {
  std::size_t longest = 1;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  // A character is about 0.7 of the text's height wide, a line takes a line and a half, and
  // no label outgrows half a metre, the size of a plan's own room names.
  const auto count = static_cast<double>(lines.size());
  const double size = std::clamp(
      std::min(height / (1.5 * count + 1.0), width / (0.7 * static_cast<double>(longest) + 2.0)),
      0.02, 0.5);
  double baseline = y + (count - 1.0) * 0.75 * size;
  for (const std::string& line : lines) {
    code(0, "TEXT");
    code(8, labels);
    real(10, x);
    real(20, baseline);
    real(40, size);
    code(1, line);
    // Centred on the point 11, 21, halfway up the letters.
    code(72, "1");
    real(11, x);
    real(21, baseline);
    code(73, "2");
    baseline -= 1.5 * size;
  }
}

void Drawing::hatch(const Plan& plan, Point offset) {
  const Box box = plan.room.bounds();
  const double spacing = std::max(box.x1 - box.x0, box.y1 - box.y0) / hatch_lines;
  // With sight the sensors are a list: the grid, which lays out positions, ignores sight.
  const std::vector<Segment> lines =
      plan.room.sight() ? hatch_out_of_sight(plan.room, plan.sensors.points(), plan.range,
                                             plan.coverage.cover, spacing)
                        : hatch_uncovered(plan.room, plan.sensors, plan.range, spacing);
  for (const Segment& line : lines) {
    code(0, "LINE");
    code(8, uncovered);
    real(10, offset.x + line.from.x);
    real(20, offset.y + line.from.y);
    real(11, offset.x + line.to.x);
    real(21, offset.y + line.to.y);
    if (sink_.failed()) return;
  }
}

}  // namespace sensor_grid::dxf
