// The plan of a check: the floor shaded where no sensor reaches, so that the gaps show at a
// glance, the sensors given and added in two colours, and the worst point.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "output/check_writers.h"
#include "output/cover_words.h"
#include "output/report.h"
#include "output/rule_report.h"
#include "output/svg_frame.h"
#include "output/svg_parts.h"
#include "output/svg_sight.h"
#include "output/text_sink.h"

namespace sensor_grid {
namespace {

using namespace svg;

constexpr std::string_view given_colour = "#1f4e79";
constexpr std::string_view added_colour = "#e67e22";
constexpr std::string_view gap_colour = "#e74c3c";

// A `use` of the symbol `id` at the sensors from `first` to `last`, in a group.
void write_at(TextSink& svg, const FloorFrame& frame, const SensorCheck& check, std::size_t first,
              std::size_t last, std::string_view group, std::string_view id) {
  svg << "<g " << group << ">\n";
  for (std::size_t k = first; k < last && !svg.failed(); ++k) {
    svg << "<use xlink:href=\"#" << id << "\" x=\"" << Pixels{frame.x(check.sensors[k].x)}
        << "\" y=\"" << Pixels{frame.y(check.sensors[k].y)} << "\"/>\n";
  }
  svg << "</g>\n";
}

std::string figure(double value) {
  char text[max_real_chars];
  return {text, format_wide(text, value, format_report_number)};
}

// How many given sensors stand nearer a wall than the rule allows, and the verdict.
std::string too_near_sentence(const SensorCheck& check) {
  const std::size_t count = check.too_near_count;
  std::string sentence = count == 0 ? "No sensor stands nearer a wall than the rule allows"
                                    : std::to_string(count) +
                                          (count == 1 ? " sensor stands" : " sensors stand") +
                                          " nearer a wall than the rule allows (ringed red)";
  return sentence + (check.meets_rule() ? "; the layout meets the rule."
                                        : "; the layout does not meet the rule.");
}

std::vector<std::string> check_caption(const SensorCheck& check, bool shaded, bool circles) {
  std::vector<std::string> lines;
  std::string first =
      std::to_string(check.given) +
      (check.given == 1 ? " sensor given (dark blue)" : " sensors given (dark blue)");
  if (check.completed) {
    first += check.added() == 0 ? ", none added: they cover the room."
                                : ", " + std::to_string(check.added()) + " added (orange).";
  } else {
    first += ".";
  }
  lines.push_back(first);
  std::string reach = "Range " + metres(check.range) + (circles ? " m (the circles)." : " m.");
  if (check.sensors.empty()) {
    reach += " No sensor covers any of the room.";
  } else if (check.sensors.size() < static_cast<std::size_t>(check.coverage.cover)) {
    reach += " Fewer than " + std::to_string(check.coverage.cover) +
             " sensors stand in the room: no point is covered by as many.";
  } else if (out_of_sight(check.room, check.coverage.worst_distance)) {
    reach += out_of_sight_sentence("room", check.coverage.cover);
  } else if (check.coverage.covered) {
    reach += " Every point of the room is within " + metres_up(check.coverage.worst_distance) +
             " m" + of_sensors(check.coverage.cover) + ".";
  } else {
    reach += " The ringed point is " + metres_up(check.coverage.worst_distance) + " m from the " +
             nearest_sensor(check.coverage.cover) + ", beyond the range.";
  }
  lines.push_back(reach);
  const bool sight = check.room.sight();
  if (sight) {
    lines.push_back(sight_words(check.room, check.coverage.cover) + "; inner walls drawn thick.");
  }
  if (!check.coverage.covered) {
    lines.push_back(std::string(sight ? "Out of sight or range" : "Out of range") +
                    (shaded ? (sight ? " (hatched red): " : " (shaded red): ") : ": ") +
                    figure(check.uncovered_area) + " square metres, " +
                    figure(check.uncovered_percent()) + "% of the room.");
  }
  if (check.rule) {
    for (std::string& line : rule_lines(*check.rule)) lines.push_back(std::move(line) + ".");
    lines.push_back(too_near_sentence(check));
  }
  if (!shaded) {
    lines.push_back("Too many sensors to draw (above " + std::to_string(max_marks) +
                    "): --format csv lists them all.");
  } else if (!circles) {
    lines.push_back("Coverage circles are left out above " + std::to_string(max_circles) +
                    " sensors.");
  }
  lines.emplace_back("Drawn to scale, north up.");
  return lines;
}

}  // namespace

void write_check_svg(std::ostream& out, const SensorCheck& check) {
  const auto count = static_cast<std::int64_t>(check.sensors.size());
  const bool shaded = count <= max_marks;
  const bool circles = count <= max_circles;
  const FloorFrame frame = frame_floor(check.room);
  const std::vector<std::string> lines = check_caption(check, shaded, circles);
  double width = frame.left + frame.width + margin_px;
  for (const std::string& line : lines) width = std::max(width, frame.left + text_px(line) + 20);
  const double caption_top = frame.top + frame.height + reach_px + 30.0;
  const double height = caption_top + static_cast<double>(lines.size()) * line_px;
  const double dot =
      count > 1
          ? std::clamp(0.3 * std::sqrt(frame.width * frame.height / static_cast<double>(count)),
                       1.5, 5.0)
          : 5.0;
  const double reach = std::min(check.range * frame.scale, width + height);

  TextSink svg(out);
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
      << " width=\"" << Pixels{width} << "\" height=\"" << Pixels{height} << "\" viewBox=\"0 0 "
      << Pixels{width} << ' ' << Pixels{height}
      << "\" font-family=\"sans-serif\" font-size=\"14\">\n"
      << "<title>Sensor check: " << check.given << " given, " << check.added() << " added, "
      << (check.coverage.covered ? "covered" : "not covered") << "</title>\n"
      << "<defs>\n<clipPath id=\"floor\"><path clip-rule=\"evenodd\" d=\"";
  write_floor_path(svg, check.room, frame);
  svg << "\"/></clipPath>\n<clipPath id=\"reach-margin\"><rect x=\""
      << Pixels{frame.left - reach_px} << "\" y=\"" << Pixels{frame.top - reach_px} << "\" width=\""
      << Pixels{frame.width + 2 * reach_px} << "\" height=\"" << Pixels{frame.height + 2 * reach_px}
      << "\"/></clipPath>\n"
      << "<circle id=\"given\" r=\"" << Pixels{dot} << "\" fill=\"" << given_colour << "\"/>\n"
      << "<circle id=\"added\" r=\"" << Pixels{dot + 1} << "\" fill=\"" << added_colour
      << "\" stroke=\"#ffffff\"/>\n"
      << "<circle id=\"reach\" r=\"" << Pixels{reach}
      << "\" fill=\"none\" stroke=\"#2e86de\" stroke-opacity=\"0.45\"/>\n"
      << "<circle id=\"covered\" r=\"" << Pixels{reach} << "\" fill=\"#ffffff\"/>\n"
      << "</defs>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  if (check.room.sight()) {
    // Sight cuts the reaches: the gaps are hatched line by line.
    if (shaded && !check.coverage.covered) {
      write_out_of_sight(svg, check.room, check.sensors, check.range, check.coverage.cover, frame);
    }
  } else {
    // The floor in the colour of a gap, then every sensor's reach in white over it.
    svg << "<path id=\"gaps\" fill-rule=\"evenodd\" fill=\"" << gap_colour
        << "\" fill-opacity=\"0.45\" d=\"";
    write_floor_path(svg, check.room, frame);
    svg << "\"/>\n";
    if (shaded) {
      write_at(svg, frame, check, 0, check.sensors.size(),
               "id=\"reached\" clip-path=\"url(#floor)\"", "covered");
    }
  }
  svg << "<path id=\"room\" fill=\"none\" stroke=\"#222222\" stroke-width=\"2\" d=\"";
  write_floor_path(svg, check.room, frame);
  svg << "\"/>\n";
  if (check.room.sight()) write_inner_walls(svg, check.room, frame);
  if (circles) {
    write_at(svg, frame, check, 0, check.sensors.size(),
             "id=\"coverage\" clip-path=\"url(#reach-margin)\"", "reach");
  }
  if (shaded) {
    write_at(svg, frame, check, 0, check.given, "id=\"given-sensors\"", "given");
    write_at(svg, frame, check, check.given, check.sensors.size(), "id=\"added-sensors\"", "added");
    if (!check.too_near.empty()) {
      svg << "<g id=\"too-near\" fill=\"none\" stroke=\"" << gap_colour
          << "\" stroke-width=\"2\">\n";
      for (const SensorCheck::TooNear& near : check.too_near) {
        const Sensor s = check.sensors[near.index];
        svg << "<circle cx=\"" << Pixels{frame.x(s.x)} << "\" cy=\"" << Pixels{frame.y(s.y)}
            << "\" r=\"" << Pixels{dot + 4} << "\"/>\n";
      }
      svg << "</g>\n";
    }
  }
  if (!check.sensors.empty() && !out_of_sight(check.room, check.coverage.worst_distance)) {
    write_worst_point(svg, check.coverage, frame, {.ring = 7, .label_offset = 10});
  }
  write_caption(svg, lines, frame.left, caption_top);
  svg << "</svg>\n";
}

}  // namespace sensor_grid
