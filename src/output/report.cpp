#include "output/report.h"

#include "core/numbers.h"
#include "output/cover_words.h"
#include "output/rule_report.h"
#include "output/sensor_lines.h"
#include "output/text_sink.h"

namespace sensor_grid {
namespace {

// "at 0m, p1m, ... and endm": the first entry is never formatted.
void append_positions(TextSink& text, const Positions& positions) {
  text << "at 0m";
  std::int32_t index = 0;
  for (const float position : positions) {
    if (index > 0 && index + 1 < positions.count) {
      text << ", " << report_number(position) << "m";
      if (text.failed()) {
        return;
      }
    }
    ++index;
  }
  text << " and " << report_number(positions.side) << "m\n";
}

constexpr LinePieces report_line = {.open = "(", .middle = " , ", .close = ")\n"};

// A line about a room of any shape: its floor's area, its corners and holes, and the fewest
// sensors that could cover it.
void append_floor(TextSink& text, const Plan& plan) {
  text << "\nFloor: " << floor_description(plan.room);
  const std::int64_t fewest = plan.fewest_possible;
  if (fewest > 1) {
    text << "; no layout covers it with fewer than " << fewest << " sensors";
  } else {
    text << "; no bound rules out a single sensor";
  }
}

// The block for sensors placed by a pattern other than the grid.
void append_point_block(TextSink& text, const Plan& plan) {
  text << "Total number of sensors required: " << plan.sensors.size()
       << "\nPattern: " << pattern_name(plan.pattern);
  if (plan.lattice) {
    const LatticeShape& lattice = *plan.lattice;
    text << ", " << lattice.rows << (lattice.rows == 1 ? " row" : " rows") << " along the "
         << (lattice.rows_along_length ? "length" : "breadth");
    if (lattice.per_row == 1) {
      text << ", one sensor in a row";
    } else {
      text << ", up to " << lattice.per_row << " sensors " << Shortest{lattice.spacing}
           << "m apart in a row";
    }
    if (lattice.rows > 1) {
      text << ", rows " << Shortest{lattice.row_spacing} << "m apart";
    }
  }
  if (!plan.room.is_rectangle()) {
    append_floor(text, plan);
  }
  const Coverage& coverage = plan.coverage;
  if (plan.room.sight()) text << "\n" << sight_words(plan.room, coverage.cover);
  text << "\nWorst distance to the " << nearest_sensor(coverage.cover) << ": ";
  if (out_of_sight(plan.room, coverage.worst_distance)) {
    text << none_in_sight(coverage.cover) << "\n";
  } else {
    text << ShortestUp{coverage.worst_distance, coverage.worst_bound} << "m, at ("
         << Placed{static_cast<float>(coverage.worst_point.x), plan.room.origin().x} << " , "
         << Placed{static_cast<float>(coverage.worst_point.y), plan.room.origin().y} << ")\n";
  }
  text << separator_line << "Coordinates of sensors:\n";
  append_sensor_lines(text, plan.sensors, format_shortest, report_line, plan.room.origin());
}

// The grid's result block.
void append_report(TextSink& text, const SensorLayout& layout) {
  if (layout.edges) {
    text << "Total number of sensors required: 4\n"
         << "to be located at the edges";
    return;
  }
  const Positions& lengths = layout.lengths;
  const Positions& breadths = layout.breadths;
  text << "Total number of sensors required: " << std::int64_t{lengths.count} * breadths.count
       << "\n"
       << lengths.count << " number of sensors required for length at intervals of "
       << report_number(lengths.interval) << "m\n";
  append_positions(text, lengths);
  text << breadths.count << " number of sensors required for breadth at intervals of "
       << report_number(breadths.interval) << "m\n";
  append_positions(text, breadths);
  text << separator_line << "Coordinates of sensors:\n";
  append_sensor_lines(text, SensorSet(lengths, breadths), format_report_number, report_line);
}

void append_orientation_notice(TextSink& text, float l, float b, int precision) {
  text << "!!!Take note that length is the longer side!!!\n"
       << "Length has been set to " << RealNumber{l, precision} << " and breadth has been set to "
       << RealNumber{b, precision} << '\n'
       << separator_line;
}

}  // namespace

void print_report(std::ostream& out, const SensorLayout& layout) {
  if (!layout.edges) {
    out.precision(report_precision);
  }
  TextSink text(out);
  append_report(text, layout);
}

void print_orientation_notice(std::ostream& out, float l, float b) {
  TextSink text(out);
  append_orientation_notice(text, l, b, static_cast<int>(out.precision()));
}

void write_text(std::ostream& out, const Plan& plan) {
  // The notice comes before the report that sets the precision.
  const auto precision = static_cast<int>(out.precision());
  const bool grid = plan.pattern == Pattern::grid;
  if (grid && !plan.grid_layout.edges) {
    out.precision(report_precision);
  }
  TextSink text(out);
  if (plan.rule) append_rule_lines(text, *plan.rule);
  if (plan.swapped) {
    append_orientation_notice(text, plan.room.length(), plan.room.breadth(), precision);
  }
  if (grid) {
    append_report(text, plan.grid_layout);
  } else {
    append_point_block(text, plan);
  }
  text << separator_line;
}

std::string floor_description(const Room& room) {
  const Polygon& shape = room.shape();
  std::size_t corners = shape.outline.size();
  for (const Ring& hole : shape.holes) corners += hole.size();
  const std::size_t holes = shape.holes.size();
  char area[32];
  *format_wide(area, room.area(), format_shortest) = '\0';
  std::string text = std::string(area) + " square metres, " + std::to_string(corners) + " corners";
  if (holes > 0) {
    text += " and " + std::to_string(holes) + (holes == 1 ? " hole" : " holes");
  }
  return text;
}

std::string_view refusal_message(Refusal refusal) {
  switch (refusal) {
    case Refusal::none:
      break;
    case Refusal::not_a_number:
      return "Values should be numbers.";
    case Refusal::too_large:
      return "Values are too large.";
    case Refusal::negative:
      return "Values should not be negative.";
    case Refusal::zero_range:
      return "Range should be greater than zero.";
    case Refusal::too_many_sensors:
      return "Too many sensors for this room.";
    case Refusal::out_of_memory:
      return "Not enough memory for this room.";
    case Refusal::not_a_rectangle:
      return "The classic grid is for rectangular rooms.";
    case Refusal::clearance_leaves_no_room:
      return "Clearance leaves no room for a sensor.";
    case Refusal::clearance_out_of_reach:
      return "Clearance keeps the sensors out of range of part of the room.";
    case Refusal::cover_not_found:
      return "No layout found with that many sensors apart within range of every point.";
  }
  return {};
}

std::string metres(float value) {
  char text[max_real_chars];
  return {text, format_report_number(text, value)};
}

std::string metres_up(float value) {
  char text[max_real_chars];
  return {text, format_real_up(text, value, report_precision)};
}

}  // namespace sensor_grid
