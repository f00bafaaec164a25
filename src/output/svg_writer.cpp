#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers.h"
#include "output/cover_words.h"
#include "output/formats.h"
#include "output/report.h"
#include "output/rule_report.h"
#include "output/svg_frame.h"
#include "output/svg_parts.h"
#include "output/text_sink.h"

namespace sensor_grid {
namespace {

using namespace svg;

// The lines under the plan.
std::vector<std::string> caption(const Plan& plan, bool circles, bool marks, bool to_scale) {
  const bool point = plan.room.length() == 0.0f;
  std::vector<std::string> lines;
  const std::int64_t sensors = plan.sensors.size();
  const std::string count = std::to_string(sensors) + (sensors == 1 ? " sensor" : " sensors");
  if (plan.corners()) {
    lines.push_back("4 sensors, one in each corner: the range of " + metres(plan.range) +
                    " m exceeds the room's diagonal of " + metres(plan.grid_layout.d) + " m.");
  } else if (plan.pattern == Pattern::grid) {
    const Positions& lengths = plan.sensors.lengths();
    const Positions& breadths = plan.sensors.breadths();
    lines.push_back(count + ": " + std::to_string(lengths.count) +
                    " along the length at intervals of " + metres(lengths.interval) + " m, " +
                    (breadths.count > 1
                         ? std::to_string(breadths.count) + " along the breadth at intervals of " +
                               metres(breadths.interval) + " m."
                         : "in a single row."));
  } else {
    std::string line = count + " in the " + std::string(pattern_name(plan.pattern)) + " pattern";
    if (plan.lattice) {
      const LatticeShape& lattice = *plan.lattice;
      line += ": " + std::to_string(lattice.rows) + (lattice.rows == 1 ? " row" : " rows") +
              (lattice.per_row == 1 ? " of one."
                                    : " of up to " + std::to_string(lattice.per_row) + ", " +
                                          metres(lattice.spacing) + " m apart.");
    } else if (plan.pattern == Pattern::best) {
      line += ", found by search.";
    } else {
      line += ", on a lattice laid over the floor, its gaps closed.";
    }
    lines.push_back(line);
  }

  std::string reach = "Range " + metres(plan.range) + (circles ? " m (the circles)." : " m.");
  if (plan.coverage.covered) {
    reach += " Every point of the room is within " + metres_up(plan.coverage.worst_distance) +
             " m" + of_sensors(plan.coverage.cover) + ".";
  } else {
    reach += " Some points of the room are " + metres_up(plan.coverage.worst_distance) +
             " m from the " + nearest_sensor(plan.coverage.cover) + ", beyond the range.";
  }
  lines.push_back(reach);
  if (plan.rule) {
    for (std::string& line : rule_lines(*plan.rule)) lines.push_back(std::move(line) + ".");
  }
  if (!marks) {
    lines.push_back("Too many sensors to draw (above " + std::to_string(max_marks) +
                    "): --format csv lists them all.");
  } else if (!circles) {
    lines.push_back(point ? "Coverage circles are left out: a room with no length gives them no "
                            "scale."
                          : "Coverage circles are left out above " + std::to_string(max_circles) +
                                " sensors.");
  }
  if (point) {
    lines.emplace_back(
        "The room has no length or breadth; it is drawn 8 px across so that it "
        "stays visible.");
  } else if (!to_scale) {
    lines.emplace_back("The breadth is drawn wider than to scale, so that the room stays visible.");
  }
  lines.emplace_back(to_scale ? "Drawn to scale, north up." : "Drawn north up.");
  return lines;
}

// Where the two dimension labels go: along their sides when they fit there, else beside them.
struct Labels {
  std::string length;
  std::string breadth;
  bool length_along = true;
  bool breadth_along = true;
};

Labels dimension_labels(const Room& room, const Frame& frame) {
  // A side entered as -0 is no less a side of 0.
  Labels labels{"length " + metres(room.length() + 0.0f) + " m",
                "breadth " + metres(room.breadth() + 0.0f) + " m"};
  labels.length_along = text_px(labels.length) + 8 <= frame.width;
  labels.breadth_along = text_px(labels.breadth) + 8 <= frame.height;
  return labels;
}

void write_header(TextSink& svg, const Plan& plan, const Frame& frame, double width, double height,
                  double dot, bool ellipses) {
  const Room& room = plan.room;
  // Beyond the picture's own size a circle only shows its clipped part.
  const double largest = width + height;
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
      << " width=\"" << Pixels{width} << "\" height=\"" << Pixels{height} << "\" viewBox=\"0 0 "
      << Pixels{width} << ' ' << Pixels{height}
      << "\" font-family=\"sans-serif\" font-size=\"14\">\n"
      << "<title>Sensor layout: " << plan.sensors.size()
      << (plan.sensors.size() == 1 ? " sensor in a " : " sensors in a ")
      << report_number(room.length() + 0.0f) << " m by " << report_number(room.breadth() + 0.0f)
      << " m room</title>\n"
      << "<defs>\n<clipPath id=\"reach-margin\"><rect x=\"" << Pixels{frame.left - reach_px}
      << "\" y=\"" << Pixels{frame.top - reach_px} << "\" width=\""
      << Pixels{frame.width + 2 * reach_px} << "\" height=\"" << Pixels{frame.height + 2 * reach_px}
      << "\"/></clipPath>\n"
      << "<circle id=\"sensor\" r=\"" << Pixels{dot} << "\" fill=\"#c0392b\"/>\n";
  const double rx = std::min(plan.range * frame.x_scale, largest);
  if (ellipses) {
    const double ry = std::min(plan.range * frame.y_scale, largest);
    svg << "<ellipse id=\"reach\" rx=\"" << Pixels{rx} << "\" ry=\"" << Pixels{ry} << '"';
  } else {
    svg << "<circle id=\"reach\" r=\"" << Pixels{rx} << '"';
  }
  svg << " fill=\"#2e86de\" fill-opacity=\"0.07\" stroke=\"#2e86de\" stroke-opacity=\"0.45\"/>\n"
      << "</defs>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
}

// The walls, and the two dimensions outside them.
void write_room(TextSink& svg, const Frame& frame, const Labels& labels, bool filled) {
  const double x = frame.left;
  const double y = frame.top;
  const double w = frame.width;
  const double h = frame.height;
  svg << "<path id=\"room\" d=\"M" << Pixels{x} << ' ' << Pixels{y} << 'h' << Pixels{w} << 'v'
      << Pixels{h} << 'h' << Pixels{-w} << "Z\" fill=\"" << (filled ? "#f3d9d5" : "none")
      << "\" stroke=\"#222222\" stroke-width=\"2\"/>\n"
      << "<path d=\"M" << Pixels{x} << ' ' << Pixels{y - 55} << "v10m0 -5h" << Pixels{w}
      << "m0 -5v10M" << Pixels{x - 55} << ' ' << Pixels{y} << "h10m-5 0v" << Pixels{h}
      << "m-5 0h10\" stroke=\"#555555\" fill=\"none\"/>\n";
  if (labels.length_along) {
    svg << "<text x=\"" << Pixels{x + w / 2} << "\" y=\"" << Pixels{y - 58}
        << "\" text-anchor=\"middle\">";
  } else {
    svg << "<text x=\"" << Pixels{x + w + 8} << "\" y=\"" << Pixels{y - 45} << "\">";
  }
  svg << labels.length << "</text>\n";
  const double label = x - 58;
  if (labels.breadth_along) {
    svg << "<text x=\"" << Pixels{label} << "\" y=\"" << Pixels{y + h / 2}
        << "\" text-anchor=\"middle\" transform=\"rotate(-90 " << Pixels{label} << ' '
        << Pixels{y + h / 2} << ")\">";
  } else {
    svg << "<text x=\"" << Pixels{x - 62} << "\" y=\"" << Pixels{y + h / 2 + 5}
        << "\" text-anchor=\"end\">";
  }
  svg << labels.breadth << "</text>\n";
}

// Marks a third of the way to their nearest neighbour, within 0.75 and 4 px.
double mark_radius(const Plan& plan, const Frame& frame) {
  double gap_px = 0.0;
  if (plan.sensors.by_positions()) {
    const double length_gap = measure_gaps(plan.sensors.lengths()).smallest;
    const double breadth_gap = measure_gaps(plan.sensors.breadths()).smallest;
    if (frame.to_scale) {
      const double gap = length_gap == 0.0 || breadth_gap == 0.0
                             ? std::max(length_gap, breadth_gap)
                             : std::min(length_gap, breadth_gap);
      return gap > 0.0 ? std::clamp(0.3 * gap * frame.x_scale, 0.75, 4.0) : 4.0;
    }
    const double length_px = length_gap * frame.x_scale;
    const double breadth_px = breadth_gap * frame.y_scale;
    gap_px = length_px == 0.0 || breadth_px == 0.0 ? std::max(length_px, breadth_px)
                                                   : std::min(length_px, breadth_px);
  } else if (plan.sensors.size() > 1) {
    // The spacing of as many sensors spread evenly over the room as drawn.
    const auto count = static_cast<double>(plan.sensors.size());
    gap_px = std::sqrt(frame.width * frame.height / count);
  }
  return gap_px > 0.0 ? std::clamp(0.3 * gap_px, 0.75, 4.0) : 4.0;
}

}  // namespace

void write_svg(std::ostream& out, const Plan& plan) {
  // A rectangle with sight is drawn as a floor, with its walls.
  if (!plan.room.is_rectangle() || plan.room.sight()) {
    write_floor_svg(out, plan);
    return;
  }
  const std::int64_t count = plan.sensors.size();
  const bool marks = count <= max_marks;
  // A room with no length gives the circles no scale.
  const bool circles = count <= max_circles && plan.room.length() > 0.0f;
  const bool points = plan.pattern != Pattern::grid;

  Frame frame = frame_room(plan.room);
  const Labels labels = dimension_labels(plan.room, frame);
  if (!labels.breadth_along) {
    frame.left = std::max(margin_px, text_px(labels.breadth) + 70);
  }
  const std::vector<std::string> lines = caption(plan, circles, marks, frame.to_scale);
  double width = frame.left + frame.width + margin_px;
  if (!labels.length_along) {
    width = std::max(width, frame.left + frame.width + 8 + text_px(labels.length) + 12);
  }
  for (const std::string& line : lines) {
    width = std::max(width, frame.left + text_px(line) + 20);
  }
  const double caption_top = frame.top + frame.height + reach_px + 30.0;
  const double height = caption_top + static_cast<double>(lines.size()) * line_px;

  TextSink svg(out);
  write_header(svg, plan, frame, width, height, mark_radius(plan, frame), !frame.to_scale);
  if (circles) {
    write_at_sensors(svg, frame, plan.sensors, "id=\"coverage\" clip-path=\"url(#reach-margin)\"",
                     "reach");
  }
  write_room(svg, frame, labels, !marks);
  if (marks) {
    write_at_sensors(svg, frame, plan.sensors, "id=\"sensors\"", "sensor");
  }
  if (points) {
    write_worst_point(svg, plan.coverage, frame, {.ring = 6, .label_offset = 9});
  }
  write_caption(svg, lines, frame.left, caption_top);
  svg << "</svg>\n";
}

}  // namespace sensor_grid
