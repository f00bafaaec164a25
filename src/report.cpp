#include "report.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

#include "number_format.h"
#include "output_buffer.h"

namespace sensor_grid {
namespace {

// Significant digits of every real number in a grid report, and of the stream from then on.
constexpr int report_precision = 4;

// "at 0m, p1m, ... and endm": the first entry is never formatted.
void append_positions(OutputBuffer& text, const PositionList& list) {
  text.append("at 0m");
  for (std::size_t k = 1; k + 1 < list.size() && !text.failed(); ++k) {
    text.append(", ");
    text.append(list[k], report_precision);
    text.append("m");
  }
  text.append(" and ");
  text.append(list.back(), report_precision);
  text.append("m\n");
}

// Each coordinate line is a head "(length , " and an end "breadth)\n". Both are formatted
// ahead into slots of fixed width, so that a line costs two copies of constant size: the
// ends once for the whole list, the head once a row. As the breadth is the shorter side,
// `bn` <= `ln`, and with `tn` below 2^31 there are at most 46,340 ends: 1.5 MB at most.
constexpr std::size_t slot = 32;
static_assert(max_real_chars + 4 <= slot);
// The most that one line may take in the buffer, slot padding included.
constexpr std::size_t line_room = 2 * slot;
static_assert(line_room <= OutputBuffer::max_room);

void append_coordinates(OutputBuffer& text, const SensorLayout& layout) {
  const auto bn = static_cast<std::size_t>(layout.bn);
  const auto ends = std::make_unique<char[]>(bn * slot);
  const auto end_sizes = std::make_unique<std::uint8_t[]>(bn);
  for (std::size_t j = 0; j < bn; ++j) {
    char* const first = ends.get() + j * slot;
    char* last = format_real(first, layout.breadths[j], report_precision);
    *last++ = ')';
    *last++ = '\n';
    end_sizes[j] = static_cast<std::uint8_t>(last - first);
  }

  for (std::size_t i = 0; i < static_cast<std::size_t>(layout.ln); ++i) {
    char head[slot] = {'('};
    char* head_end = format_real(head + 1, layout.lengths[i], report_precision);
    std::memcpy(head_end, " , ", 3);
    const auto head_size = static_cast<std::size_t>(head_end + 3 - head);

    std::size_t j = 0;
    while (j < bn) {
      char* at = text.room(line_room);
      if (text.failed()) {
        return;
      }
      const char* const stop = text.limit() - line_room;
      for (; j < bn && at <= stop; ++j) {
        std::memcpy(at, head, slot);
        at += head_size;
        std::memcpy(at, ends.get() + j * slot, slot);
        at += end_sizes[j];
      }
      text.advance(at);
    }
  }
}

}  // namespace

void print_report(std::ostream& out, const SensorLayout& layout) {
  if (layout.edges) {
    out << "Total number of sensors required: 4\n"
        << "to be located at the edges";
    return;
  }
  out.precision(report_precision);
  OutputBuffer text(out);
  text.append("Total number of sensors required: ");
  text.append(layout.tn);
  text.append("\n");
  text.append(layout.ln);
  text.append(" number of sensors required for length at intervals of ");
  text.append(layout.li, report_precision);
  text.append("m\n");
  append_positions(text, layout.lengths);
  text.append(layout.bn);
  text.append(" number of sensors required for breadth at intervals of ");
  text.append(layout.bi, report_precision);
  text.append("m\n");
  append_positions(text, layout.breadths);
  text.append(separator_line);
  text.append("Coordinates of sensors:\n");
  append_coordinates(text, layout);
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
