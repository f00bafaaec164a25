// A drawing for CAD programs: ASCII DXF of release 12, which AutoCAD and the programs that read
// its files all open, in metres ($INSUNITS 6): walls, sensors, coverage circles, the worst point
// and labels each on a layer of its own.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/numbers.h"
#include "core/room_frame.h"
#include "output/cover_words.h"
#include "output/dxf.h"
#include "output/formats.h"
#include "output/report.h"
#include "output/rule_report.h"

namespace sensor_grid::dxf {
namespace {

struct Layer {
  std::string_view name;
  int colour;  // AutoCAD's colour index: white, red, blue, magenta, grey, orange
};

// The last layer is drawn on only in the units of a plan.
constexpr Layer layer_table[] = {
    {walls, 7}, {sensors, 1}, {coverage, 5}, {worst, 6}, {labels, 8}, {uncovered, 30},
};

}  // namespace

Drawing::Drawing(TextSink& sink, bool sight) : sink_(sink), sight_(sight) {
  // Drawing units: metres.
  header(6);
  tables();
  code(0, "SECTION");
  code(2, "ENTITIES");
}

Drawing::Drawing(TextSink& sink, const DrawingUnits& units, bool sight)
    : sink_(sink), units_(units), sight_(sight) {
  header(units.insunits);
  tables();
  blocks();
  code(0, "SECTION");
  code(2, "ENTITIES");
}

void Drawing::header(int insunits) {
  code(0, "SECTION");
  code(2, "HEADER");
  code(9, "$ACADVER");
  code(1, "AC1009");
  code(9, "$INSUNITS");
  code(70, std::to_string(insunits));
  code(0, "ENDSEC");
}

void Drawing::tables() {
  code(0, "SECTION");
  code(2, "TABLES");
  code(0, "TABLE");
  code(2, "LTYPE");
  code(70, "1");
  code(0, "LTYPE");
  code(2, "CONTINUOUS");
  code(70, "0");
  code(3, "Solid line");
  code(72, "65");
  code(73, "0");
  real(40, 0.0);
  code(0, "ENDTAB");
  code(0, "TABLE");
  code(2, "LAYER");
  const std::size_t layers = std::size(layer_table) - (units_ || sight_ ? 0 : 1);
  code(70, std::to_string(layers + (sight_ ? 1 : 0)));
  const auto layer = [&](const Layer& entry) {
    code(0, "LAYER");
    code(2, entry.name);
    code(70, "0");
    code(62, std::to_string(entry.colour));
    code(6, "CONTINUOUS");
  };
  for (std::size_t k = 0; k < layers; ++k) layer(layer_table[k]);
  // Dark grey.
  if (sight_) layer({partitions, 250});
  code(0, "ENDTAB");
  code(0, "ENDSEC");
}

void Drawing::room(const Plan& plan, Point offset, std::string_view name, RuleLabel rule_label) {
  in_place_ = offset == plan.room.origin();
  const auto ring = [&](const Ring& corners) {
    code(0, "POLYLINE");
    code(8, walls);
    code(66, "1");
    code(70, "1");
    real(10, 0.0);
    real(20, 0.0);
    real(30, 0.0);
    for (const Point& p : corners) {
      placed_point("VERTEX", {static_cast<float>(p.x), static_cast<float>(p.y)}, offset);
    }
    code(0, "SEQEND");
    code(8, walls);
  };
  ring(plan.room.shape().outline);
  for (const Ring& hole : plan.room.shape().holes) ring(hole);
  if (plan.room.sight()) inner_walls(plan, offset);

  sensor_circles(plan, offset, name);
  if ((units_ || plan.room.sight()) && !plan.coverage.covered) hatch(plan, offset);

  const Box box = plan.room.bounds();
  const double extent = std::max(box.x1 - box.x0, box.y1 - box.y0);
  const double height = extent > 0.0 ? std::clamp(extent / 40.0, 0.05, 2.0) : 0.25;
  const Coverage& worst_served = plan.coverage;
  const bool unseen = out_of_sight(plan.room, worst_served.worst_distance);
  if (!unseen) {
    const double wx = offset.x + worst_served.worst_point.x;
    const double wy = offset.y + worst_served.worst_point.y;
    code(0, "POINT");
    code(8, worst);
    placed(10, static_cast<float>(worst_served.worst_point.x), offset.x);
    placed(20, static_cast<float>(worst_served.worst_point.y), offset.y);
    text(wx, wy + height / 2, height * 0.6,
         "worst " + metres_up(worst_served.worst_distance) + " m");
  }

  const std::int64_t count = plan.sensors.size();
  std::string figures = std::to_string(count) + (count == 1 ? " sensor" : " sensors") + ", range " +
                        metres(plan.range) + " m, " +
                        (worst_served.covered ? "covered" : "not covered");
  if (unseen) figures += ", " + none_in_sight(worst_served.cover);
  if (plan.rule && rule_label == RuleLabel::name) {
    figures += ", rule " + std::string(plan.rule->rule->name);
  }
  if (units_) {
    std::vector<std::string> lines;
    if (!name.empty()) lines.emplace_back(name);
    lines.push_back(std::move(figures));
    centred_lines(offset.x + (box.x0 + box.x1) / 2, offset.y + (box.y0 + box.y1) / 2,
                  box.x1 - box.x0, box.y1 - box.y0, lines);
  } else {
    text(offset.x + box.x0, offset.y + box.y1 + height, height,
         (name.empty() ? "" : std::string(name) + ": ") + figures);
  }
  if (plan.rule && rule_label == RuleLabel::lines) {
    double below = offset.y + box.y0 - 1.5 * height;
    for (const std::string& line : rule_lines(*plan.rule)) {
      text(offset.x + box.x0, below, height * 0.6, line);
      below -= height;
    }
  }
}

void Drawing::inner_walls(const Plan& plan, Point offset) {
  for (const WallSegment& wall : plan.room.walls()) {
    code(0, "LINE");
    code(8, partitions);
    real(10, offset.x + wall.from.x);
    real(20, offset.y + wall.from.y);
    real(11, offset.x + wall.to.x);
    real(21, offset.y + wall.to.y);
    if (sink_.failed()) return;
  }
}

void Drawing::sensor_circles(const Plan& plan, Point offset, std::string_view name) {
  std::int64_t count = 0;
  plan.sensors.for_each([&](const Sensor& s) {
    if (units_) {
      insert(s, offset, name, ++count);
    } else {
      placed_point("POINT", s, offset);
    }
    code(0, "CIRCLE");
    code(8, coverage);
    placed(10, s.x, offset.x);
    placed(20, s.y, offset.y);
    length(40, plan.range);
    return !sink_.failed();
  });
}

void Drawing::finish() {
  code(0, "ENDSEC");
  code(0, "EOF");
}

void Drawing::code(int group, std::string_view value) {
  char head[8];
  const auto [end, error] = std::to_chars(head, head + sizeof head, group);
  const auto digits = static_cast<std::size_t>(end - head);
  sink_ << std::string_view("   ", digits < 3 ? 3 - digits : 0) << std::string_view(head, digits)
        << '\n'
        << value << '\n';
}

void Drawing::length(int group, float value) {
  char text[max_real_chars];
  number(group, {text, format_shortest(text, value)});
}

void Drawing::placed(int group, float local, double shift) {
  // Rooms laid out in rows are written as before, in single precision.
  if (!in_place_) return length(group, static_cast<float>(shift + local));
  char text[max_placed_chars];
  number(group, {text, format_placed(text, local, shift)});
}

void Drawing::placed_point(std::string_view entity, Sensor local, Point shift) {
  code(0, entity);
  code(8, entity == "VERTEX" ? walls : sensors);
  placed(10, local.x, shift.x);
  placed(20, local.y, shift.y);
}

void Drawing::point(std::string_view entity, double x, double y) {
  code(0, entity);
  code(8, entity == "VERTEX" ? walls : sensors);
  real(10, x);
  real(20, y);
}

void Drawing::text(double x, double y, double height, std::string_view words) {
  code(0, "TEXT");
  code(8, labels);
  real(10, x);
  real(20, y);
  real(40, height);
  code(1, words);
}

}  // namespace sensor_grid::dxf

namespace sensor_grid {

void write_dxf(std::ostream& out, const Plan& plan) {
  TextSink sink(out);
  dxf::Drawing drawing(sink, plan.room.sight());
  drawing.room(plan, plan.room.origin(), "");
  drawing.finish();
}

void write_dxf_over_plan(std::ostream& out, const Plan& plan, const DrawingUnits& units,
                         std::string_view name) {
  TextSink sink(out);
  dxf::Drawing drawing(sink, units, plan.room.sight());
  drawing.room(plan, plan.room.origin(), name);
  drawing.finish();
}

}  // namespace sensor_grid
