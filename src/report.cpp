/*
 * Writes the answer the dialogue shows for one laid-out room. print_result puts the orientation
 * notice first when the sides were exchanged, then print_report, then a separator. print_report
 * writes either the fixed four-sensor text or the grid report through an OutputBuffer, with every
 * real number formatted by format_report_number.
 */
#include "report.h"

#include <cstddef>

#include "number_format.h"
#include "output_buffer.h"
#include "sensor_lines.h"

namespace sensor_grid {
namespace {

// Significant digits of every real number in a grid report, and of the stream from then on.
constexpr int report_precision = 4;

// "at 0m, p1m, ... and endm": the first entry is never formatted.
void append_positions(OutputBuffer& text, const PositionList& list) {
  text.append("at 0m");
  // The loop stops early once the buffer has failed. A list of two entries writes only "at 0m and
  // endm".
  for (std::size_t k = 1; k + 1 < list.size() && !text.failed(); ++k) {
    text.append(", ");
    text.append(list[k], format_report_number);
    text.append("m");
  }
  text.append(" and ");
  text.append(list.back(), format_report_number);
  text.append("m\n");
}

}  // namespace

char* format_report_number(char* first, float value) {
  return format_real(first, value, report_precision);
}

void print_report(std::ostream& out, const SensorLayout& layout) {
  if (layout.edges) {
    // This form returns before the precision is set, so the stream keeps its earlier precision.
    out << "Total number of sensors required: 4\n"
        << "to be located at the edges";
    return;
  }
  // Set before the buffer is made, so numbers the stream itself writes later also show 4
  // significant digits.
  out.precision(report_precision);
  OutputBuffer text(out);
  text.append("Total number of sensors required: ");
  text.append(layout.tn);
  text.append("\n");
  text.append(layout.ln);
  text.append(" number of sensors required for length at intervals of ");
  text.append(layout.li, format_report_number);
  text.append("m\n");
  append_positions(text, layout.lengths);
  text.append(layout.bn);
  text.append(" number of sensors required for breadth at intervals of ");
  text.append(layout.bi, format_report_number);
  text.append("m\n");
  append_positions(text, layout.breadths);
  text.append(separator_line);
  text.append("Coordinates of sensors:\n");
  // The spans are cut to ln and bn entries, so only the first ln and bn positions become sensors.
  append_sensor_lines(text, {layout.lengths.begin(), static_cast<std::size_t>(layout.ln)},
                      {layout.breadths.begin(), static_cast<std::size_t>(layout.bn)},
                      format_report_number, {.open = "(", .middle = " , ", .close = ")\n"});
}

void print_orientation_notice(std::ostream& out, float l, float b) {
  out << "!!!Take note that length is the longer side!!!\n"
      << "Length has been set to " << l << " and breadth has been set to " << b << '\n'
      << separator_line;
}

void print_result(std::ostream& out, const Room& room) {
  if (room.swapped) {
    print_orientation_notice(out, room.l, room.b);
  }
  print_report(out, room.layout);
  out << separator_line;
}

}  // namespace sensor_grid
