#include "output/svg_parts.h"

#include "output/report.h"
#include "output/svg_frame.h"

namespace sensor_grid::svg {

void write_worst_ring(TextSink& svg, double x, double y, double middle, float worst_distance,
                      WorstPointStyle style) {
  const bool right_half = x > middle;
  svg << "<g id=\"worst-point\">\n<circle cx=\"" << Pixels{x} << "\" cy=\"" << Pixels{y}
      << "\" r=\"" << style.ring
      << "\" fill=\"none\" stroke=\"#111111\" stroke-width=\"2\"/>\n<text x=\""
      << Pixels{right_half ? x - style.label_offset : x + style.label_offset} << "\" y=\""
      << Pixels{y - style.label_offset} << '"' << (right_half ? " text-anchor=\"end\">" : ">")
      << metres_up(worst_distance) << " m</text>\n</g>\n";
}

void write_caption(TextSink& svg, const std::vector<std::string>& lines, double left, double top) {
  for (std::size_t k = 0; k < lines.size(); ++k) {
    svg << "<text x=\"" << Pixels{left} << "\" y=\""
        << Pixels{top + static_cast<double>(k) * line_px} << "\">" << lines[k] << "</text>\n";
  }
}

}  // namespace sensor_grid::svg
