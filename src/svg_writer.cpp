#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "number_format.h"
#include "output_buffer.h"
#include "report.h"
#include "writers.h"

namespace sensor_grid {
namespace {

// The room is drawn 800 px long, framed by room for dimensions around it; coverage circles
// show up to 40 px beyond the walls.
constexpr double room_px = 800.0;
constexpr double frame_px = 80.0;
constexpr double reach_px = 40.0;
constexpr double line_px = 20.0;
// Past this many sensors the circles would hide the plan; past the second, so would the marks.
constexpr std::int64_t max_circles = 2000;
constexpr std::int64_t max_marks = 100000;

// A quantity written as the text report writes it: 4 significant digits.
struct Metres {
  float value;
};

class SvgText {
 public:
  explicit SvgText(std::ostream& out) : text_(out) {}

  bool failed() const { return text_.failed(); }

  SvgText& operator<<(std::string_view raw) {
    text_.append(raw);
    return *this;
  }
  SvgText& operator<<(const char* raw) { return *this << std::string_view(raw); }
  SvgText& operator<<(char raw) { return *this << std::string_view(&raw, 1); }
  SvgText& operator<<(std::int64_t value) {
    text_.append(value);
    return *this;
  }
  // A length in the picture, to a tenth of a pixel.
  SvgText& operator<<(double px) {
    char* at = text_.room(48);
    char* end = std::to_chars(at, at + 48, px, std::chars_format::fixed, 1).ptr;
    if (end - at >= 2 && end[-1] == '0' && end[-2] == '.') {
      end -= 2;
    }
    text_.advance(end);
    return *this;
  }
  SvgText& operator<<(Metres metres) {
    text_.append(metres.value, format_report_number);
    return *this;
  }

 private:
  OutputBuffer text_;
};

// The smallest distance between neighbouring positions that differ, in metres; 0 if none do.
double smallest_gap(std::span<const float> positions) {
  double gap = 0.0;
  for (std::size_t k = 1; k < positions.size(); ++k) {
    const double step = static_cast<double>(positions[k]) - positions[k - 1];
    if (step > 0.0 && (gap == 0.0 || step < gap)) {
      gap = step;
    }
  }
  return gap;
}

// The picture's geometry: where the room and the caption stand, in pixels.
struct Frame {
  double scale;  // pixels a metre
  double width;  // of the room
  double height;
  double caption_top;
  double x(float length) const { return frame_px + length * scale; }
  double y(float breadth) const { return frame_px + breadth * scale; }
};

void write_header(SvgText& svg, const Room& room, const Frame& frame, std::int64_t count,
                  double dot, int caption_lines) {
  const double width = frame.width + 2 * frame_px;
  const double height = frame.caption_top + caption_lines * line_px;
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
      << " width=\"" << width << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << ' '
      << height << "\" font-family=\"sans-serif\" font-size=\"14\">\n"
      << "<title>Sensor layout: " << count << " sensors in a " << Metres{room.l} << " m by "
      << Metres{room.b} << " m room</title>\n"
      << "<defs>\n<clipPath id=\"reach-margin\"><rect x=\"" << frame_px - reach_px << "\" y=\""
      << frame_px - reach_px << "\" width=\"" << frame.width + 2 * reach_px << "\" height=\""
      << frame.height + 2 * reach_px << "\"/></clipPath>\n"
      << "<circle id=\"sensor\" r=\"" << dot << "\" fill=\"#c0392b\"/>\n"
      << "<circle id=\"reach\" r=\"" << room.r * frame.scale
      << "\" fill=\"#2e86de\" fill-opacity=\"0.07\" stroke=\"#2e86de\" stroke-opacity=\"0.45\"/>\n"
      << "</defs>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
}

// A `use` of the symbol `id` at every sensor, in a group.
void write_at_sensors(SvgText& svg, const Frame& frame, const SensorPositions& positions,
                      std::string_view group, std::string_view id) {
  svg << "<g " << group << ">\n";
  for (const float l : positions.lengths()) {
    for (const float b : positions.breadths()) {
      svg << "<use xlink:href=\"#" << id << "\" x=\"" << frame.x(l) << "\" y=\"" << frame.y(b)
          << "\"/>\n";
    }
    if (svg.failed()) {
      return;
    }
  }
  svg << "</g>\n";
}

// The walls, and the two dimensions outside them.
void write_room(SvgText& svg, const Room& room, const Frame& frame, bool filled) {
  const double w = frame.width;
  const double h = frame.height;
  const double label = frame_px - 58;
  svg << "<path id=\"room\" d=\"M" << frame_px << ' ' << frame_px << 'h' << w << 'v' << h << 'h'
      << -w << "Z\" fill=\"" << (filled ? "#f3d9d5" : "none")
      << "\" stroke=\"#222222\" stroke-width=\"2\"/>\n"
      << "<path d=\"M" << frame_px << ' ' << frame_px - 55 << "v10m0 -5h" << w << "m0 -5v10M"
      << frame_px - 55 << ' ' << frame_px << "h10m-5 0v" << h << "m-5 0h10\""
      << " stroke=\"#555555\" fill=\"none\"/>\n"
      << "<text x=\"" << frame_px + w / 2 << "\" y=\"" << label
      << "\" text-anchor=\"middle\">length " << Metres{room.l} << " m</text>\n"
      << "<text x=\"" << label << "\" y=\"" << frame_px + h / 2
      << "\" text-anchor=\"middle\" transform=\"rotate(-90 " << label << ' ' << frame_px + h / 2
      << ")\">breadth " << Metres{room.b} << " m</text>\n";
}

void write_caption(SvgText& svg, const Room& room, const Frame& frame, const Coverage& reach,
                   bool circles, bool marks) {
  const SensorLayout& layout = room.layout;
  svg << "<text x=\"" << frame_px << "\" y=\"" << frame.caption_top << "\">";
  if (layout.edges) {
    svg << "4 sensors, one in each corner: the range of " << Metres{room.r}
        << " m exceeds the room's diagonal of " << Metres{layout.d} << " m.";
  } else {
    svg << std::int64_t{layout.tn} << " sensors: " << std::int64_t{layout.ln}
        << " along the length at intervals of " << Metres{layout.li} << " m, ";
    if (layout.bn > 1) {
      svg << std::int64_t{layout.bn} << " along the breadth at intervals of " << Metres{layout.bi}
          << " m.";
    } else {
      svg << "in a single row.";
    }
  }
  svg << "</text>\n<text x=\"" << frame_px << "\" y=\"" << frame.caption_top + line_px
      << "\">Range " << Metres{room.r} << (circles ? " m (the circles)." : " m.");
  if (reach.covered) {
    svg << " Every point of the room is within " << Metres{reach.worst_distance}
        << " m of a sensor.";
  } else {
    svg << " Some points of the room are " << Metres{reach.worst_distance}
        << " m from the nearest sensor, beyond the range.";
  }
  svg << "</text>\n";
  if (!circles) {
    svg << "<text x=\"" << frame_px << "\" y=\"" << frame.caption_top + 2 * line_px << "\">"
        << (marks ? "Coverage circles are left out above 2000 sensors."
                  : "Too many sensors to draw (above 100000): --format csv lists them all.")
        << "</text>\n";
  }
}

}  // namespace

void write_svg(std::ostream& out, const Room& room) {
  const SensorPositions positions(room);
  const std::span<const float> lengths = positions.lengths();
  const std::span<const float> breadths = positions.breadths();
  const auto count = static_cast<std::int64_t>(lengths.size() * breadths.size());
  const bool marks = count <= max_marks;
  const bool circles = count <= max_circles;

  Frame frame{};
  frame.scale = room.l > 0.0f ? room_px / room.l : 0.0;
  frame.width = room.l * frame.scale;
  frame.height = room.b * frame.scale;
  frame.caption_top = frame_px + frame.height + reach_px + 30.0;
  // Marks a third of the way to their nearest neighbour, within 0.75 and 4 px.
  const double length_gap = smallest_gap(lengths);
  const double breadth_gap = smallest_gap(breadths);
  const double gap = length_gap == 0.0 || breadth_gap == 0.0 ? std::max(length_gap, breadth_gap)
                                                             : std::min(length_gap, breadth_gap);
  const double dot = gap > 0.0 ? std::clamp(0.3 * gap * frame.scale, 0.75, 4.0) : 4.0;

  SvgText svg(out);
  write_header(svg, room, frame, count, dot, circles ? 2 : 3);
  if (circles) {
    write_at_sensors(svg, frame, positions, "id=\"coverage\" clip-path=\"url(#reach-margin)\"",
                     "reach");
  }
  write_room(svg, room, frame, !marks);
  if (marks) {
    write_at_sensors(svg, frame, positions, "id=\"sensors\"", "sensor");
  }
  write_caption(svg, room, frame, coverage(room, positions), circles, marks);
  svg << "</svg>\n";
}

}  // namespace sensor_grid
