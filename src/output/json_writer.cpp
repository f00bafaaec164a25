#include <cmath>
#include <string_view>

#include "core/numbers.h"
#include "output/cover_words.h"
#include "output/formats.h"
#include "output/json_text.h"
#include "output/rule_report.h"
#include "output/sensor_lines.h"
#include "output/text_sink.h"

namespace sensor_grid {
namespace {

// A grid's positions along one side, as a JSON array.
TextSink& operator<<(TextSink& text, const Positions& positions) {
  text << "[";
  bool first = true;
  for (const float position : positions) {
    if (!first) {
      text << ", ";
    }
    text << JsonNumber{position};
    first = false;
    if (text.failed()) {
      break;
    }
  }
  return text << "]";
}

// The grid's own figures: its form, diagonal, spacing bound, counts, intervals and positions.
void write_grid_fields(TextSink& json, const Plan& plan) {
  const SensorLayout& layout = plan.grid_layout;
  const Positions& lengths = plan.sensors.lengths();
  const Positions& breadths = plan.sensors.breadths();
  json << ",\n  \"form\": " << (plan.corners() ? "\"corners\"" : "\"grid\"")
       << ",\n  \"diagonal\": " << JsonNumber{layout.d} << ",\n  \"spacing_bound\": ";
  if (plan.corners()) {
    json << "null";
  } else {
    json << JsonNumber{layout.s};
  }
  json << ",\n  \"counts\": {\"length\": " << lengths.count << ", \"breadth\": " << breadths.count
       << ", \"total\": " << plan.sensors.size()
       << "},\n  \"intervals\": {\"length\": " << JsonNumber{lengths.interval}
       << ", \"breadth\": " << JsonNumber{breadths.interval}
       << "},\n  \"positions\": {\n    \"length\": " << lengths
       << ",\n    \"breadth\": " << breadths << "\n  }";
}

// A lattice's shape; null for sensors that come from no lattice.
void write_lattice_fields(TextSink& json, const Plan& plan) {
  json << ",\n  \"counts\": {\"total\": " << plan.sensors.size() << "},\n  \"lattice\": ";
  if (!plan.lattice) {
    json << "null";
    return;
  }
  const LatticeShape& lattice = *plan.lattice;
  json << "{\"rows\": " << lattice.rows << ", \"per_row\": " << lattice.per_row
       << ", \"rows_along\": " << (lattice.rows_along_length ? "\"length\"" : "\"breadth\"")
       << ", \"spacing\": " << JsonNumber{lattice.spacing}
       << ", \"row_spacing\": " << JsonNumber{lattice.row_spacing} << "}";
}

// A ring as GeoJSON has it: closed, its first position repeated at the end.
void write_ring(TextSink& json, const Ring& ring, Point origin) {
  json << "[";
  for (std::size_t k = 0; k <= ring.size(); ++k) {
    const Point& p = ring[k % ring.size()];
    json << (k == 0 ? "[" : ", [") << JsonPlaced{static_cast<float>(p.x), origin.x} << ","
         << JsonPlaced{static_cast<float>(p.y), origin.y} << "]";
  }
  json << "]";
}

// A room of any shape: its floor as a GeoJSON Polygon (the outline counterclockwise, the holes
// clockwise), its area and the fewest sensors that could cover it.
void write_floor_fields(TextSink& json, const Plan& plan) {
  const Polygon& shape = plan.room.shape();
  json << ",\n  \"room\": {\"type\": \"Polygon\", \"coordinates\": [\n    ";
  write_ring(json, shape.outline, plan.room.origin());
  for (const Ring& hole : shape.holes) {
    json << ",\n    ";
    write_ring(json, hole, plan.room.origin());
  }
  json << "\n  ]},\n  \"area\": " << JsonWide{plan.room.area()}
       << ",\n  \"fewest_possible\": " << plan.fewest_possible;
}

}  // namespace

void write_json(std::ostream& out, const Plan& plan) {
  const Room& room = plan.room;
  TextSink json(out);
  json << "{\n  \"range\": " << JsonNumber{plan.range};
  if (plan.rule) {
    json << ",\n  ";
    append_rule_json(json, *plan.rule);
  }
  if (room.is_rectangle()) {
    json << ",\n  \"length\": " << JsonNumber{room.length()}
         << ",\n  \"breadth\": " << JsonNumber{room.breadth()}
         << ",\n  \"swapped\": " << JsonBool{plan.swapped};
  } else {
    write_floor_fields(json, plan);
  }
  json << ",\n  \"pattern\": \"" << pattern_name(plan.pattern) << "\"";
  if (plan.pattern == Pattern::grid) {
    write_grid_fields(json, plan);
  } else {
    write_lattice_fields(json, plan);
  }
  json << ",\n  \"sensors\": [\n";
  const Point origin = room.origin();
  append_sensor_lines(json, plan.sensors, format_shortest,
                      {.open = "    [", .middle = ",", .close = "]", .between = ",\n"}, origin);
  const Coverage& coverage = plan.coverage;
  json << "\n  ],\n  \"coverage\": {\"worst_distance\": ";
  if (out_of_sight(room, coverage.worst_distance)) {
    json << "null, \"worst_point\": null";
  } else {
    json << JsonBound{coverage.worst_distance, coverage.worst_bound} << ", \"worst_point\": ["
         << JsonPlaced{static_cast<float>(coverage.worst_point.x), origin.x} << ","
         << JsonPlaced{static_cast<float>(coverage.worst_point.y), origin.y} << "]";
  }
  json << ", \"covered\": " << JsonBool{coverage.covered};
  if (coverage.cover > 1) json << ", \"cover\": " << coverage.cover;
  json << sight_json(room) << "}\n}\n";
}

}  // namespace sensor_grid
