#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "number_format.h"
#include "output_buffer.h"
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
    char* at = text_.room(24);
    text_.advance(std::to_chars(at, at + 24, value).ptr);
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
  // A quantity in metres, as the text report writes it: 4 significant digits.
  SvgText& metres(float value) {
    text_.append(value, 4);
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

}  // namespace

void write_svg(std::ostream& out, const Room& room) {
  const SensorLayout& layout = room.layout;
  const SensorPositions positions(room);
  const std::span<const float> lengths = positions.lengths();
  const std::span<const float> breadths = positions.breadths();
  const auto count = static_cast<std::int64_t>(lengths.size() * breadths.size());
  const Coverage reach = coverage(room, positions);

  const double scale = room.l > 0.0f ? room_px / room.l : 0.0;
  const double width = room.l * scale;
  const double height = room.b * scale;
  const bool marks = count <= max_marks;
  const bool circles = count <= max_circles;
  const double caption_top = frame_px + height + reach_px + 30.0;
  const double picture_width = width + 2 * frame_px;
  const double picture_height = caption_top + (circles ? 2 : 3) * line_px;
  double gap = std::min(smallest_gap(lengths), smallest_gap(breadths)) * scale;
  if (gap == 0.0) {
    gap = std::max(smallest_gap(lengths), smallest_gap(breadths)) * scale;
  }
  const double dot = gap > 0.0 ? std::clamp(0.3 * gap, 0.75, 4.0) : 4.0;

  SvgText svg(out);
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
      << " width=\"" << picture_width << "\" height=\"" << picture_height << "\" viewBox=\"0 0 "
      << picture_width << ' ' << picture_height
      << "\" font-family=\"sans-serif\" font-size=\"14\">\n<title>Sensor layout: " << count
      << " sensors in a ";
  svg.metres(room.l) << " m by ";
  svg.metres(room.b) << " m room</title>\n<defs>\n<clipPath id=\"reach-margin\"><rect x=\""
                     << frame_px - reach_px << "\" y=\"" << frame_px - reach_px << "\" width=\""
                     << width + 2 * reach_px << "\" height=\"" << height + 2 * reach_px
                     << "\"/></clipPath>\n<circle id=\"sensor\" r=\"" << dot
                     << "\" fill=\"#c0392b\"/>\n<circle id=\"reach\" r=\"" << room.r * scale
                     << "\" fill=\"#2e86de\" fill-opacity=\"0.07\" stroke=\"#2e86de\""
                        " stroke-opacity=\"0.45\"/>\n</defs>\n"
                     << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";

  if (circles) {
    svg << "<g id=\"coverage\" clip-path=\"url(#reach-margin)\">\n";
    for (const float l : lengths) {
      for (const float b : breadths) {
        svg << "<use xlink:href=\"#reach\" x=\"" << frame_px + l * scale << "\" y=\""
            << frame_px + b * scale << "\"/>\n";
      }
    }
    svg << "</g>\n";
  }

  // The walls, and the two dimensions outside them.
  svg << "<path id=\"room\" d=\"M" << frame_px << ' ' << frame_px << 'h' << width << 'v' << height
      << 'h' << -width << "Z\" fill=\"" << (marks ? "none" : "#f3d9d5")
      << "\" stroke=\"#222222\" stroke-width=\"2\"/>\n"
      << "<path d=\"M" << frame_px << ' ' << frame_px - 55 << "v10m0 -5h" << width << "m0 -5v10M"
      << frame_px - 55 << ' ' << frame_px << "h10m-5 0v" << height
      << "m-5 0h10\" stroke=\"#555555\" fill=\"none\"/>\n"
      << "<text x=\"" << frame_px + width / 2 << "\" y=\"" << frame_px - 58
      << "\" text-anchor=\"middle\">length ";
  svg.metres(room.l) << " m</text>\n<text x=\"" << frame_px - 58 << "\" y=\""
                     << frame_px + height / 2 << "\" text-anchor=\"middle\" transform=\"rotate(-90 "
                     << frame_px - 58 << ' ' << frame_px + height / 2 << ")\">breadth ";
  svg.metres(room.b) << " m</text>\n";

  if (marks) {
    svg << "<g id=\"sensors\">\n";
    for (std::size_t i = 0; i < lengths.size() && !svg.failed(); ++i) {
      for (const float b : breadths) {
        svg << "<use xlink:href=\"#sensor\" x=\"" << frame_px + lengths[i] * scale << "\" y=\""
            << frame_px + b * scale << "\"/>\n";
      }
    }
    svg << "</g>\n";
  }

  // The caption.
  svg << "<text x=\"" << frame_px << "\" y=\"" << caption_top << "\">";
  if (layout.edges) {
    svg << "4 sensors, one in each corner: the range of ";
    svg.metres(room.r) << " m exceeds the room's diagonal of ";
    svg.metres(layout.d) << " m.";
  } else {
    svg << static_cast<std::int64_t>(layout.tn)
        << " sensors: " << static_cast<std::int64_t>(layout.ln)
        << " along the length at intervals of ";
    svg.metres(layout.li) << " m, ";
    if (layout.bn > 1) {
      svg << static_cast<std::int64_t>(layout.bn) << " along the breadth at intervals of ";
      svg.metres(layout.bi) << " m.";
    } else {
      svg << "in a single row.";
    }
  }
  svg << "</text>\n<text x=\"" << frame_px << "\" y=\"" << caption_top + line_px << "\">Range ";
  svg.metres(room.r) << (circles ? " m (the circles)." : " m.")
                     << (reach.covered ? " Every point of the room is within "
                                       : " Some points of the room are ");
  svg.metres(reach.worst_distance)
      << (reach.covered ? " m of a sensor." : " m from the nearest sensor, beyond the range.")
      << "</text>\n";
  if (!circles) {
    svg << "<text x=\"" << frame_px << "\" y=\"" << caption_top + 2 * line_px << "\">"
        << (marks ? "Coverage circles are left out above 2000 sensors."
                  : "Too many sensors to draw (above 100000): --format csv lists them all.")
        << "</text>\n";
  }
  svg << "</svg>\n";
}

}  // namespace sensor_grid
