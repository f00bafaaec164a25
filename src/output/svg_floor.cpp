// The floor plan of a room of any shape: its outline and holes to scale, north up, with the
// length of every wall that has room for it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "core/hypotenuse.h"
#include "core/turn.h"
#include "output/cover_words.h"
#include "output/formats.h"
#include "output/report.h"
#include "output/rule_report.h"
#include "output/svg_frame.h"
#include "output/svg_parts.h"
#include "output/svg_sight.h"
#include "output/text_sink.h"

namespace sensor_grid {
namespace {

using namespace svg;

// The most walls that are labelled with their length; beyond, the labels would hide the plan.
constexpr std::size_t max_wall_labels = 400;

// The outline and the holes as one path, drawn with the even-odd rule so that holes stay open.
void write_walls(TextSink& svg, const Room& room, const FloorFrame& frame, bool filled) {
  svg << "<path id=\"room\" fill-rule=\"evenodd\" d=\"";
  write_floor_path(svg, room, frame);
  svg << "\" fill=\"" << (filled ? "#f3d9d5" : "#fbfbfb")
      << "\" stroke=\"#222222\" stroke-width=\"2\"/>\n";
}

// Each wall's length beside it, on the side away from the floor, along the wall and upright.
void write_wall_lengths(TextSink& svg, const Room& room, const FloorFrame& frame) {
  std::size_t walls = room.shape().outline.size();
  for (const Ring& hole : room.shape().holes) walls += hole.size();
  if (walls > max_wall_labels) return;
  svg << "<g id=\"wall-lengths\" font-size=\"12\" fill=\"#555555\" text-anchor=\"middle\">\n";
  const auto ring = [&](const Ring& corners) {
    for (std::size_t k = 0; k < corners.size(); ++k) {
      const Point& a = corners[k];
      const Point& b = corners[(k + 1) % corners.size()];
      const double length = hypotenuse(b.x - a.x, b.y - a.y);
      const std::string label = metres(static_cast<float>(length)) + " m";
      if (length * frame.scale < text_px(label) * 12.0 / 14.0 + 8.0) continue;
      // The floor lies to the left of every wall as it is walked: its right is outside.
      const double nx = (b.y - a.y) / length;
      const double ny = (a.x - b.x) / length;
      const double offset = 10.0 / frame.scale;
      const double px = frame.x((a.x + b.x) / 2 + nx * offset);
      const double py = frame.y((a.y + b.y) / 2 + ny * offset);
      double angle = angle_of(frame.x(b.x) - frame.x(a.x), frame.y(b.y) - frame.y(a.y)) * 180.0 /
                     std::numbers::pi;
      if (angle > 90.0) angle -= 180.0;
      if (angle <= -90.0) angle += 180.0;
      svg << "<text x=\"" << Pixels{px} << "\" y=\"" << Pixels{py}
          << "\" dominant-baseline=\"middle\" transform=\"rotate(" << Pixels{angle} << ' '
          << Pixels{px} << ' ' << Pixels{py} << ")\">" << label << "</text>\n";
    }
  };
  ring(room.shape().outline);
  for (const Ring& hole : room.shape().holes) ring(hole);
  svg << "</g>\n";
}

std::vector<std::string> floor_caption(const Plan& plan, bool circles, bool marks) {
  std::vector<std::string> lines;
  const std::int64_t sensors = plan.sensors.size();
  std::string first = std::to_string(sensors) + (sensors == 1 ? " sensor" : " sensors") +
                      " in the " + std::string(pattern_name(plan.pattern)) + " pattern";
  first += plan.pattern == Pattern::best && !plan.lattice ? ", found by search."
                                                          : ", on a lattice with its gaps closed.";
  lines.push_back(first);
  std::string reach = "Range " + metres(plan.range) + (circles ? " m (the circles)." : " m.");
  reach += out_of_sight(plan.room, plan.coverage.worst_distance)
               ? out_of_sight_sentence("floor", plan.coverage.cover)
           : plan.coverage.covered
               ? " Every point of the floor is within " + metres_up(plan.coverage.worst_distance) +
                     " m" + of_sensors(plan.coverage.cover) + "."
               : " Some points of the floor are " + metres_up(plan.coverage.worst_distance) +
                     " m from the " + nearest_sensor(plan.coverage.cover) + ", beyond the range.";
  lines.push_back(reach);
  if (plan.room.sight()) {
    std::string sight = sight_words(plan.room, plan.coverage.cover) + "; inner walls drawn thick";
    if (!plan.coverage.covered) sight += "; hatched red: out of sight or range";
    lines.push_back(sight + ".");
  }
  if (plan.rule) {
    for (std::string& line : rule_lines(*plan.rule)) lines.push_back(std::move(line) + ".");
  }
  char area[max_real_chars];
  lines.push_back("A floor of " +
                  std::string(area, format_wide(area, plan.room.area(), format_report_number)) +
                  " square metres, drawn to scale, north up" +
                  (plan.room.sight() ? "." : "; distances run straight across it."));
  if (!marks) {
    lines.push_back("Too many sensors to draw (above " + std::to_string(max_marks) +
                    "): --format csv lists them all.");
  } else if (!circles) {
    lines.push_back("Coverage circles are left out above " + std::to_string(max_circles) +
                    " sensors.");
  }
  return lines;
}

}  // namespace

void write_floor_svg(std::ostream& out, const Plan& plan) {
  const std::int64_t count = plan.sensors.size();
  const bool marks = count <= max_marks;
  const bool circles = count <= max_circles;
  const FloorFrame frame = frame_floor(plan.room);
  const std::vector<std::string> lines = floor_caption(plan, circles, marks);
  double width = frame.left + frame.width + margin_px;
  for (const std::string& line : lines) {
    width = std::max(width, frame.left + text_px(line) + 20);
  }
  const double caption_top = frame.top + frame.height + reach_px + 30.0;
  const double height = caption_top + static_cast<double>(lines.size()) * line_px;
  const double dot =
      count > 1
          ? std::clamp(0.3 * std::sqrt(frame.width * frame.height / static_cast<double>(count)),
                       0.75, 4.0)
          : 4.0;

  TextSink svg(out);
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
      << " width=\"" << Pixels{width} << "\" height=\"" << Pixels{height} << "\" viewBox=\"0 0 "
      << Pixels{width} << ' ' << Pixels{height}
      << "\" font-family=\"sans-serif\" font-size=\"14\">\n"
      << "<title>Sensor layout: " << count << (count == 1 ? " sensor" : " sensors")
      << " in a room of " << WideNumber{plan.room.area(), format_report_number}
      << " square metres</title>\n"
      << "<defs>\n<clipPath id=\"reach-margin\"><rect x=\"" << Pixels{frame.left - reach_px}
      << "\" y=\"" << Pixels{frame.top - reach_px} << "\" width=\""
      << Pixels{frame.width + 2 * reach_px} << "\" height=\"" << Pixels{frame.height + 2 * reach_px}
      << "\"/></clipPath>\n"
      << "<circle id=\"sensor\" r=\"" << Pixels{dot} << "\" fill=\"#c0392b\"/>\n"
      << "<circle id=\"reach\" r=\"" << Pixels{std::min(plan.range * frame.scale, width + height)}
      << "\" fill=\"#2e86de\" fill-opacity=\"0.07\" stroke=\"#2e86de\" stroke-opacity=\"0.45\"/>\n"
      << "</defs>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  write_walls(svg, plan.room, frame, !marks);
  if (circles) {
    write_at_sensors(svg, frame, plan.sensors, "id=\"coverage\" clip-path=\"url(#reach-margin)\"",
                     "reach");
  }
  write_wall_lengths(svg, plan.room, frame);
  if (plan.room.sight()) {
    // With sight the sensors are a list: the grid, which lays out positions, ignores sight.
    if (!plan.coverage.covered && marks) {
      write_out_of_sight(svg, plan.room, plan.sensors.points(), plan.range, plan.coverage.cover,
                         frame);
    }
    write_inner_walls(svg, plan.room, frame);
  }
  if (marks) {
    write_at_sensors(svg, frame, plan.sensors, "id=\"sensors\"", "sensor");
  }
  if (!out_of_sight(plan.room, plan.coverage.worst_distance)) {
    write_worst_point(svg, plan.coverage, frame, {.ring = 6, .label_offset = 9});
  }
  write_caption(svg, lines, frame.left, caption_top);
  svg << "</svg>\n";
}

}  // namespace sensor_grid
