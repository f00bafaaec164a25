#include "output/check_writers.h"

#include <cmath>
#include <string>

#include "core/numbers.h"
#include "output/comparison_cells.h"
#include "output/cover_words.h"
#include "output/json_text.h"
#include "output/report.h"
#include "output/rule_report.h"
#include "output/text_sink.h"

namespace sensor_grid {
namespace {

struct CheckFormat {
  std::string_view name;
  CheckWriter write;
};

constexpr CheckFormat check_formats[] = {
    {"text", write_check_text},
    {"csv", write_check_csv},
    {"json", write_check_json},
    {"svg", write_check_svg},
};

// An area or a percentage for people: 4 significant digits.
struct Figure {
  double value;
};

TextSink& operator<<(TextSink& text, Figure figure) {
  return text << WideNumber{figure.value, format_report_number};
}

// The room in words: "a room of 10m by 6m", or its floor for a room of any shape.
void append_room(TextSink& text, const SensorCheck& check) {
  const Room& room = check.room;
  if (room.is_rectangle()) {
    text << "Sensors in a room of " << Shortest{room.length() + 0.0f} << "m by "
         << Shortest{room.breadth() + 0.0f} << "m";
  } else {
    text << "Sensors on a floor of " << floor_description(room) << ",";
  }
  text << " with a range of " << Shortest{check.range} << "m\n";
}

// The worst distance and point, or that there is no sensor to measure from.
void append_worst(TextSink& text, const SensorCheck& check) {
  const Coverage& coverage = check.coverage;
  text << "Worst distance to the " << nearest_sensor(coverage.cover) << ": ";
  if (check.sensors.empty()) {
    text << "none, there are no sensors\n";
    return;
  }
  if (check.sensors.size() < static_cast<std::size_t>(coverage.cover)) {
    text << "none, there are fewer than " << coverage.cover << " sensors\n";
    return;
  }
  if (out_of_sight(check.room, coverage.worst_distance)) {
    text << none_in_sight(coverage.cover) << "\n";
    return;
  }
  text << ShortestUp{coverage.worst_distance, coverage.worst_bound} << "m, at ("
       << Placed{static_cast<float>(coverage.worst_point.x), check.room.origin().x} << " , "
       << Placed{static_cast<float>(coverage.worst_point.y), check.room.origin().y} << ")\n";
}

// The given sensors nearer a wall than the rule allows, a line each, and the verdict.
void append_too_near(TextSink& text, const SensorCheck& check) {
  const Point origin = check.room.origin();
  text << "Sensors nearer a wall than " << check.rule->clearance << "m: " << check.too_near_count
       << "\n";
  for (const SensorCheck::TooNear& near : check.too_near) {
    const Sensor s = check.sensors[near.index];
    text << "  line " << near.line << ": (" << Placed{s.x, origin.x} << " , "
         << Placed{s.y, origin.y} << "), " << Figure{near.distance} << "m from a wall\n";
  }
  if (check.too_near_count > check.too_near.size()) {
    text << "  and " << check.too_near_count - check.too_near.size() << " more\n";
  }
  text << "Meets the rule: " << (check.meets_rule() ? "yes" : "no") << "\n";
}

// One row of a comparison: a layout's name, its sensors and proof, and its seconds.
struct Row {
  std::string name;
  Refusal refusal = Refusal::none;
  std::int64_t sensors = 0;
  Coverage coverage;
  double seconds = 0.0;
};

std::vector<Row> rows_of(const CheckComparison& comparison) {
  std::vector<Row> rows;
  for (const SensorCheck* check : {&comparison.given, &comparison.completed}) {
    const bool given = check == &comparison.given;
    rows.push_back({given ? "given" : "completed", Refusal::none,
                    static_cast<std::int64_t>(check->sensors.size()), check->coverage,
                    given ? 0.0 : comparison.completed_seconds});
  }
  for (const PatternSummary& summary : comparison.patterns.patterns) {
    rows.push_back({std::string(pattern_name(summary.pattern)), summary.refusal, summary.sensors,
                    summary.coverage, summary.seconds});
  }
  return rows;
}

void compare_text(std::ostream& out, const CheckComparison& comparison) {
  TextSink text(out);
  if (comparison.given.rule) append_rule_lines(text, *comparison.given.rule);
  append_room(text, comparison.given);
  if (comparison.given.room.sight()) {
    text << sight_words(comparison.given.room, comparison.given.coverage.cover) << "\n";
  }
  text << separator_line << "layout       sensors   worst distance   covered   seconds\n";
  for (const Row& row : rows_of(comparison)) {
    text << padded(row.name, 9, false);
    if (row.refusal != Refusal::none) {
      text << "  " << refusal_message(row.refusal);
    } else if (row.sensors == 0) {
      text << padded("0", 11, true) << "   " << padded("none", 17, false) << "no";
    } else {
      text << padded(std::to_string(row.sensors), 11, true) << "   "
           << padded(out_of_sight(comparison.given.room, row.coverage.worst_distance)
                         ? none_in_sight(row.coverage.cover)
                         : worst_text(row.coverage) + "m",
                     17, false)
           << padded(row.coverage.covered ? "yes" : "no", 7, false)
           << padded(seconds_text(row.seconds, 3), 10, true);
    }
    text << "\n";
  }
  text << separator_line << "The given layout leaves " << Figure{comparison.given.uncovered_area}
       << " square metres uncovered; completing it adds " << comparison.completed.added()
       << (comparison.completed.added() == 1 ? " sensor.\n" : " sensors.\n");
}

void compare_csv(std::ostream& out, const CheckComparison& comparison) {
  TextSink text(out);
  text << "layout,sensors,worst_distance,covered,seconds,refusal\n";
  for (const Row& row : rows_of(comparison)) {
    text << row.name << ",";
    if (row.refusal == Refusal::none) {
      text << row.sensors << ",";
      if (row.sensors > 0)
        text << ShortestUp{row.coverage.worst_distance, row.coverage.worst_bound};
      text << "," << JsonBool{row.coverage.covered};
    } else {
      text << ",,";
    }
    text << "," << seconds_text(row.seconds, 6) << ",";
    if (row.refusal != Refusal::none) text << refusal_key(row.refusal);
    text << "\n";
  }
}

void compare_json(std::ostream& out, const CheckComparison& comparison) {
  TextSink json(out);
  json << "[";
  bool first = true;
  for (const Row& row : rows_of(comparison)) {
    json << (first ? "\n" : ",\n") << "  {\"layout\": \"" << row.name << "\", ";
    first = false;
    if (row.refusal == Refusal::none) {
      const Coverage& coverage = row.coverage;
      json << "\"sensors\": " << row.sensors << ", \"worst_distance\": ";
      if (row.sensors > 0 && !out_of_sight(comparison.given.room, coverage.worst_distance)) {
        json << JsonBound{coverage.worst_distance, coverage.worst_bound} << ", \"worst_point\": ["
             << JsonPlaced{static_cast<float>(coverage.worst_point.x),
                           comparison.given.room.origin().x}
             << ","
             << JsonPlaced{static_cast<float>(coverage.worst_point.y),
                           comparison.given.room.origin().y}
             << "]";
      } else {
        json << "null, \"worst_point\": null";
      }
      json << ", \"covered\": " << JsonBool{coverage.covered};
      if (coverage.cover > 1) json << ", \"cover\": " << coverage.cover;
      json << sight_json(comparison.given.room);
    } else {
      json << "\"sensors\": null, \"refusal\": \"" << refusal_key(row.refusal) << "\"";
    }
    json << ", \"seconds\": " << seconds_text(row.seconds, 6) << "}";
  }
  json << "\n]\n";
}

}  // namespace

CheckWriter find_check_writer(std::string_view format) {
  for (const CheckFormat& known : check_formats) {
    if (known.name == format) return known.write;
  }
  return nullptr;
}

std::vector<std::string_view> check_format_names() {
  std::vector<std::string_view> names;
  for (const CheckFormat& known : check_formats) names.push_back(known.name);
  return names;
}

void write_check_text(std::ostream& out, const SensorCheck& check) {
  TextSink text(out);
  if (check.rule) append_rule_lines(text, *check.rule);
  append_room(text, check);
  text << "Sensors given: " << check.given << "\n";
  if (check.completed) text << "Sensors added: " << check.added() << "\n";
  if (check.room.sight()) text << sight_words(check.room, check.coverage.cover) << "\n";
  append_worst(text, check);
  text << "Covered: " << (check.coverage.covered ? "yes" : "no") << "\nUncovered area: ";
  if (check.coverage.covered) {
    text << "0 square metres, 0% of the room\n";
  } else {
    text << Figure{check.uncovered_area} << " square metres, " << Figure{check.uncovered_percent()}
         << "% of the room\n";
  }
  if (check.rule) append_too_near(text, check);
  text << separator_line << "Coordinates of sensors:\n";
  for (std::size_t k = 0; k < check.sensors.size() && !text.failed(); ++k) {
    text << "(" << Placed{check.sensors[k].x, check.room.origin().x} << " , "
         << Placed{check.sensors[k].y, check.room.origin().y}
         << (k < check.given ? ")\n" : ") added\n");
  }
  text << separator_line;
}

void write_check_csv(std::ostream& out, const SensorCheck& check) {
  TextSink text(out);
  text << "x,y,added\n";
  for (std::size_t k = 0; k < check.sensors.size() && !text.failed(); ++k) {
    text << Placed{check.sensors[k].x, check.room.origin().x} << ","
         << Placed{check.sensors[k].y, check.room.origin().y}
         << (k < check.given ? ",false\n" : ",true\n");
  }
}

void write_check_json(std::ostream& out, const SensorCheck& check) {
  TextSink json(out);
  const Room& room = check.room;
  json << "{\n  \"range\": " << JsonNumber{check.range};
  if (check.rule) {
    json << ",\n  ";
    append_rule_json(json, *check.rule);
  }
  if (room.is_rectangle()) {
    json << ",\n  \"length\": " << JsonNumber{room.length()}
         << ",\n  \"breadth\": " << JsonNumber{room.breadth()};
  }
  json << ",\n  \"area\": " << JsonWide{room.area()}
       << ",\n  \"counts\": {\"given\": " << check.given << ", \"added\": " << check.added()
       << ", \"total\": " << check.sensors.size() << "},\n  \"sensors\": [";
  for (std::size_t k = 0; k < check.sensors.size() && !json.failed(); ++k) {
    json << (k == 0 ? "\n    {\"x\": " : ",\n    {\"x\": ")
         << JsonPlaced{check.sensors[k].x, room.origin().x}
         << ", \"y\": " << JsonPlaced{check.sensors[k].y, room.origin().y}
         << ", \"added\": " << JsonBool{k >= check.given} << "}";
  }
  const Coverage& coverage = check.coverage;
  json << (check.sensors.empty() ? "],\n" : "\n  ],\n") << "  \"coverage\": {\"worst_distance\": ";
  if (check.sensors.empty() || out_of_sight(room, coverage.worst_distance)) {
    json << "null, \"worst_point\": null";
  } else {
    json << JsonBound{coverage.worst_distance, coverage.worst_bound} << ", \"worst_point\": ["
         << JsonPlaced{static_cast<float>(coverage.worst_point.x), room.origin().x} << ","
         << JsonPlaced{static_cast<float>(coverage.worst_point.y), room.origin().y} << "]";
  }
  json << ", \"covered\": " << JsonBool{coverage.covered};
  if (coverage.cover > 1) json << ", \"cover\": " << coverage.cover;
  json << sight_json(room) << "},\n  \"uncovered_area\": " << JsonWide{check.uncovered_area}
       << ",\n  \"uncovered_percent\": "
       << JsonNumber{static_cast<float>(check.uncovered_percent())};
  if (check.rule) {
    json << ",\n  \"too_near_walls\": {\"count\": " << check.too_near_count << ", \"sensors\": [";
    for (std::size_t k = 0; k < check.too_near.size() && !json.failed(); ++k) {
      const SensorCheck::TooNear& near = check.too_near[k];
      const Sensor s = check.sensors[near.index];
      json << (k == 0 ? "\n    " : ",\n    ") << "{\"line\": " << near.line
           << ", \"x\": " << JsonPlaced{s.x, room.origin().x}
           << ", \"y\": " << JsonPlaced{s.y, room.origin().y}
           << ", \"distance\": " << JsonWide{near.distance} << "}";
    }
    json << (check.too_near.empty() ? "]}" : "\n  ]}")
         << ",\n  \"meets_rule\": " << JsonBool{check.meets_rule()};
  }
  json << "\n}\n";
}

bool write_check_comparison(std::ostream& out, std::string_view format,
                            const CheckComparison& comparison) {
  if (format == "text") {
    compare_text(out, comparison);
  } else if (format == "csv") {
    compare_csv(out, comparison);
  } else if (format == "json") {
    compare_json(out, comparison);
  } else {
    return false;
  }
  return true;
}

}  // namespace sensor_grid
