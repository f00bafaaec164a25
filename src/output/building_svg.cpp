// The whole building as one SVG picture: drawn in metres, north up, in a view box that the end of
// the building decides; so the rooms are held as text until then and the picture written after.
#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "output/building_writers.h"
#include "output/svg_frame.h"
#include "output/text_sink.h"

namespace sensor_grid {
namespace {

// The picture's longer side, in pixels.
constexpr double picture_px = 1200.0;

// Text for XML: its markup characters escaped, control characters dropped.
struct XmlText {
  std::string_view text;
};

TextSink& operator<<(TextSink& sink, XmlText xml) {
  for (const char c : xml.text) {
    switch (c) {
      case '<':
        sink << "&lt;";
        break;
      case '>':
        sink << "&gt;";
        break;
      case '&':
        sink << "&amp;";
        break;
      case '"':
        sink << "&quot;";
        break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) sink << c;
        break;
    }
  }
  return sink;
}

// A length in metres as drawn: the shortest text of its single-precision value.
struct Metres {
  double value;
};

TextSink& operator<<(TextSink& sink, Metres metres) {
  return sink << Shortest{static_cast<float>(metres.value)};
}

class SvgBuilding final : public BuildingWriter {
 public:
  SvgBuilding(std::ostream& out, const BuildingSetup& setup)
      : out_(out), body_(held_), in_place_(setup.in_place), sight_(setup.sight) {}

  void room(const BuildingAnswer& answer) override {
    if (answer.failed()) return;
    const Plan& plan = answer.result.plan;
    if (rooms_ == 0) drawing_origin_ = drawing_origin(plan.room.origin());
    const Point offset = in_place_ ? Point{plan.room.origin().x - drawing_origin_.x,
                                           plan.room.origin().y - drawing_origin_.y}
                                   : rows_.place(plan.room);
    const Box box = plan.room.bounds();
    const double x0 = offset.x + box.x0;
    const double x1 = offset.x + box.x1;
    const double y0 = offset.y + box.y0;
    const double y1 = offset.y + box.y1;
    extend(x0, y0);
    extend(x1, y1);
    ++rooms_;

    const std::string id = "room-" + std::to_string(rooms_);
    body_ << "<g class=\"room\">\n<clipPath id=\"" << id << "\"><path d=\"";
    const auto ring = [&](const Ring& corners) {
      for (std::size_t k = 0; k < corners.size(); ++k) {
        body_ << (k == 0 ? "M" : "L") << Metres{offset.x + corners[k].x} << ' '
              << Metres{-(offset.y + corners[k].y)};
      }
      body_ << "Z";
    };
    const auto walls = [&] {
      ring(plan.room.shape().outline);
      for (const Ring& hole : plan.room.shape().holes) ring(hole);
    };
    // The coverage is shown on the room's own floor: the walls clip it.
    walls();
    body_ << "\" clip-rule=\"evenodd\"/></clipPath>\n<path class=\"walls\" d=\"";
    walls();
    body_ << "\"/>\n";
    if (!plan.room.walls().empty()) {
      body_ << "<path class=\"partitions\" d=\"";
      for (const WallSegment& wall : plan.room.walls()) {
        body_ << "M" << Metres{offset.x + wall.from.x} << ' ' << Metres{-(offset.y + wall.from.y)}
              << "L" << Metres{offset.x + wall.to.x} << ' ' << Metres{-(offset.y + wall.to.y)};
      }
      body_ << "\"/>\n";
    }
    if (plan.sensors.size() <= svg::max_circles) {
      body_ << "<g clip-path=\"url(#" << id << ")\">\n";
      plan.sensors.for_each([&](const Sensor& s) {
        body_ << "<circle class=\"reach\" cx=\"" << Metres{offset.x + s.x} << "\" cy=\""
              << Metres{-(offset.y + s.y)} << "\" r=\"" << Shortest{plan.range} << "\"/>\n";
        return !body_.failed();
      });
      body_ << "</g>\n";
    }
    if (plan.sensors.size() <= svg::max_marks) {
      plan.sensors.for_each([&](const Sensor& s) {
        body_ << "<use xlink:href=\"#sensor\" x=\"" << Metres{offset.x + s.x} << "\" y=\""
              << Metres{-(offset.y + s.y)} << "\"/>\n";
        return !body_.failed();
      });
    }
    const std::int64_t count = plan.sensors.size();
    std::string figures = std::to_string(count) + (count == 1 ? " sensor" : " sensors");
    if (plan.rule) figures += ", rule " + std::string(plan.rule->rule->name);
    if (in_place_) {
      // In the middle of the room, which its neighbours touch.
      body_ << "<text class=\"name\" x=\"" << Metres{(x0 + x1) / 2} << "\" y=\""
            << Metres{-(y0 + y1) / 2} << "\" text-anchor=\"middle\">" << XmlText{answer.room.name}
            << "<tspan x=\"" << Metres{(x0 + x1) / 2} << "\" dy=\"1.2em\">" << figures
            << "</tspan></text>\n";
    } else {
      // Above the room, in the gap between the rows.
      body_ << "<text class=\"name\" x=\"" << Metres{x0} << "\" y=\"" << Metres{-y1}
            << "\" dy=\"-0.3em\">" << XmlText{answer.room.name}
            << (answer.room.name.empty() ? "" : ": ") << figures << "</text>\n";
      labels_above_ = true;
    }
    body_ << "</g>\n";
  }

  void finish(const BuildingTotals& totals) override {
    body_.flush();
    if (rooms_ == 0) {
      extend(0.0, 0.0);
      extend(1.0, 1.0);
    }
    const double extent = std::max({x1_ - x0_, y1_ - y0_, 1.0});
    const double scale = picture_px / extent;  // pixels a metre
    const double px = 1.0 / scale;             // metres a pixel
    const double margin = 40.0 * px;
    const double top = y1_ + margin + (labels_above_ ? 20.0 * px : 0.0);
    const double caption = 2.5 * 20.0 * px;
    const double left = x0_ - margin;
    const double width = x1_ - x0_ + 2 * margin;
    const double height = top - y0_ + margin + caption;

    TextSink svg(out_);
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
        << " width=\"" << svg::Pixels{width * scale} << "\" height=\""
        << svg::Pixels{height * scale} << "\" viewBox=\"" << Metres{left} << ' ' << Metres{-top}
        << ' ' << Metres{width} << ' ' << Metres{height}
        << "\" font-family=\"sans-serif\">\n<title>Sensor layout of a floor: " << totals.rooms
        << (totals.rooms == 1 ? " room, " : " rooms, ") << totals.sensors
        << (totals.sensors == 1 ? " sensor" : " sensors") << "</title>\n<style>\n"
        << ".walls { fill: #fbfbfb; fill-rule: evenodd; stroke: #222222; stroke-width: "
        << Metres{1.5 * px} << "; }\n"
        << ".reach { fill: #2e86de; fill-opacity: 0.07; stroke: #2e86de; stroke-opacity: 0.45; "
        << "stroke-width: " << Metres{px} << "; }\n";
    if (sight_) {
      svg << ".partitions { fill: none; stroke: #222222; stroke-linecap: round; stroke-width: "
          << Metres{4.0 * px} << "; }\n";
    }
    svg << ".name { font-size: " << Metres{12.0 * px} << "px; fill: #333333; }\n"
        << ".caption { font-size: " << Metres{14.0 * px} << "px; fill: #000000; }\n"
        << "</style>\n<defs>\n<circle id=\"sensor\" r=\"" << Metres{3.0 * px}
        << "\" fill=\"#c0392b\"/>\n<clipPath id=\"floor\"><rect x=\"" << Metres{left} << "\" y=\""
        << Metres{-top} << "\" width=\"" << Metres{width} << "\" height=\""
        << Metres{top - y0_ + margin} << "\"/></clipPath>\n</defs>\n<rect x=\"" << Metres{left}
        << "\" y=\"" << Metres{-top} << "\" width=\"" << Metres{width} << "\" height=\""
        << Metres{height} << "\" fill=\"#ffffff\"/>\n";
    svg.flush();
    // Coverage reaches beyond the walls, but not over the caption or out of the picture.
    svg << "<g clip-path=\"url(#floor)\">\n" << held_.view() << "</g>\n";
    std::string line = std::to_string(totals.rooms) + (totals.rooms == 1 ? " room" : " rooms");
    if (totals.failed > 0) line += " (" + std::to_string(totals.failed) + " failed, not drawn)";
    line += ", " + std::to_string(totals.sensors) + (totals.sensors == 1 ? " sensor" : " sensors") +
            "; circles show each sensor's range, north is up, lengths in metres.";
    svg << "<text class=\"caption\" x=\"" << Metres{x0_} << "\" y=\""
        << Metres{-y0_ + margin + 20.0 * px} << "\">" << XmlText{line} << "</text>\n</svg>\n";
    svg.flush();
  }

  bool flush() override { return !out_.fail(); }

 private:
  void extend(double x, double y) {
    x0_ = std::min(x0_, x);
    x1_ = std::max(x1_, x);
    y0_ = std::min(y0_, y);
    y1_ = std::max(y1_, y);
  }

  std::ostream& out_;
  std::ostringstream held_;
  TextSink body_;
  // Rooms in place are drawn from their frames' origins less this: the first room's origin
  // where single precision would blur the drawing, else 0, the building's own origin.
  static Point drawing_origin(Point first) {
    constexpr double near = 10000.0;
    return std::abs(first.x) < near && std::abs(first.y) < near ? Point{} : first;
  }

  bool in_place_;
  // The rooms have sight: the style holds their inner walls.
  bool sight_;
  Point drawing_origin_;
  RowPlacer rows_;
  std::int64_t rooms_ = 0;
  bool labels_above_ = false;
  double x0_ = std::numeric_limits<double>::infinity();
  double x1_ = -std::numeric_limits<double>::infinity();
  double y0_ = std::numeric_limits<double>::infinity();
  double y1_ = -std::numeric_limits<double>::infinity();
};

}  // namespace

std::unique_ptr<BuildingWriter> make_building_svg(std::ostream& out, const BuildingSetup& setup) {
  return std::make_unique<SvgBuilding>(out, setup);
}

}  // namespace sensor_grid
