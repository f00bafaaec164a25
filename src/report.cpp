#include "report.h"

#include <cstddef>

namespace sensor_grid {
namespace {

// "at 0m, p1m, ... and endm": the first entry is never formatted.
void print_positions(std::ostream& out, const PositionList& list) {
  out << "at 0m";
  for (std::size_t k = 1; k + 1 < list.size(); ++k) {
    out << ", " << list[k] << 'm';
  }
  out << " and " << list.back() << "m\n";
}

}  // namespace

void print_report(std::ostream& out, const SensorLayout& layout) {
  if (layout.edges) {
    out << "Total number of sensors required: 4\n"
        << "to be located at the edges";
    return;
  }
  out << "Total number of sensors required: " << layout.tn << '\n';
  out << layout.ln << " number of sensors required for length at intervals of ";
  out.precision(4);
  out << layout.li << "m\n";
  print_positions(out, layout.lengths);
  out << layout.bn << " number of sensors required for breadth at intervals of " << layout.bi
      << "m\n";
  print_positions(out, layout.breadths);
  out << separator_line << "Coordinates of sensors:\n";
  // A stream that has failed takes nothing more, so a long list is not run through for it.
  for (std::int32_t i = 0; i < layout.ln && out; ++i) {
    for (std::int32_t j = 0; j < layout.bn && out; ++j) {
      out << '(' << layout.lengths[static_cast<std::size_t>(i)] << " , "
          << layout.breadths[static_cast<std::size_t>(j)] << ")\n";
    }
  }
}

}  // namespace sensor_grid
