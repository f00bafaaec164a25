#include "output/svg_sight.h"

#include <vector>

#include "plan/sight_hatch.h"

namespace sensor_grid::svg {

// Lines of hatching this many pixels apart.
constexpr double hatch_px = 8.0;

void write_inner_walls(TextSink& svg, const Room& room, const FloorFrame& frame) {
  svg << "<g id=\"inner-walls\" stroke=\"#222222\" stroke-width=\"4\" stroke-linecap=\"round\">\n";
  for (const WallSegment& wall : room.walls()) {
    if (svg.failed()) return;
    svg << "<line x1=\"" << Pixels{frame.x(wall.from.x)} << "\" y1=\""
        << Pixels{frame.y(wall.from.y)} << "\" x2=\"" << Pixels{frame.x(wall.to.x)} << "\" y2=\""
        << Pixels{frame.y(wall.to.y)} << "\"/>\n";
  }
  svg << "</g>\n";
}

void write_out_of_sight(TextSink& svg, const Room& room, std::span<const Sensor> sensors,
                        float range, int cover, const FloorFrame& frame) {
  const double spacing = frame.scale > 0.0 ? hatch_px / frame.scale : 0.0;
  const std::vector<Segment> lines = hatch_out_of_sight(room, sensors, range, cover, spacing);
  svg << "<g id=\"out-of-sight\" stroke=\"" << out_of_sight_colour << "\" stroke-width=\"1.5\">\n";
  for (const Segment& line : lines) {
    if (svg.failed()) return;
    svg << "<line x1=\"" << Pixels{frame.x(line.from.x)} << "\" y1=\""
        << Pixels{frame.y(line.from.y)} << "\" x2=\"" << Pixels{frame.x(line.to.x)} << "\" y2=\""
        << Pixels{frame.y(line.to.y)} << "\"/>\n";
  }
  svg << "</g>\n";
}

std::string out_of_sight_sentence(std::string_view place, int cover) {
  return " Some points of the " + std::string(place) + " are in sight of " +
         (cover > 1 ? "fewer than " + std::to_string(cover) + " sensors." : "no sensor.");
}

}  // namespace sensor_grid::svg
