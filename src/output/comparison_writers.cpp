#include <algorithm>
#include <string>
#include <string_view>

#include "output/comparison_cells.h"
#include "output/cover_words.h"
#include "output/formats.h"
#include "output/json_text.h"
#include "output/report.h"
#include "output/rule_report.h"
#include "output/text_sink.h"

namespace sensor_grid {

void write_comparison_text(std::ostream& out, const Comparison& comparison) {
  const Room& room = comparison.room;
  TextSink text(out);
  if (comparison.rule) append_rule_lines(text, *comparison.rule);
  // A side entered as -0 is no less a side of 0.
  if (room.is_rectangle()) {
    text << "Sensors for a room of " << Shortest{room.length() + 0.0f} << "m by "
         << Shortest{room.breadth() + 0.0f} << "m";
  } else {
    text << "Sensors for a floor of " << floor_description(room) << ",";
  }
  text << " with a range of " << Shortest{comparison.range} << "m\n";
  // The cover asked for, as the layouts that were not refused carry it.
  int cover = 1;
  for (const PatternSummary& summary : comparison.patterns) {
    cover = std::max(cover, summary.coverage.cover);
  }
  if (room.sight()) {
    text << sight_words(room, cover) << "\n";
  } else if (cover > 1) {
    text << "Every point within range" << of_sensors(cover) << "; the worst distance is to the "
         << nearest_sensor(cover) << "\n";
  }
  text << separator_line << "pattern      sensors   worst distance   covered   seconds\n";
  for (const PatternSummary& summary : comparison.patterns) {
    text << padded(std::string(pattern_name(summary.pattern)), 8, false);
    if (summary.refusal != Refusal::none) {
      text << "   " << refusal_message(summary.refusal);
    } else {
      text << padded(std::to_string(summary.sensors), 12, true) << "   "
           << padded(out_of_sight(room, summary.coverage.worst_distance)
                         ? none_in_sight(summary.coverage.cover)
                         : worst_text(summary.coverage) + "m",
                     17, false)
           << padded(summary.coverage.covered ? "yes" : "no", 7, false)
           << padded(seconds_text(summary.seconds, 3), 10, true);
    }
    text << "\n";
  }
  text << separator_line;
  if (comparison.fewest_possible > 1) {
    text << "No layout covers this room with fewer than " << comparison.fewest_possible
         << " sensors.\n";
  } else {
    text << "No bound rules out a single sensor for this room.\n";
  }
}

void write_comparison_csv(std::ostream& out, const Comparison& comparison) {
  TextSink text(out);
  text << "pattern,sensors,worst_distance,covered,seconds,refusal\n";
  for (const PatternSummary& summary : comparison.patterns) {
    text << pattern_name(summary.pattern) << ",";
    if (summary.refusal == Refusal::none) {
      text << summary.sensors << ","
           << ShortestUp{summary.coverage.worst_distance, summary.coverage.worst_bound} << ","
           << JsonBool{summary.coverage.covered};
    } else {
      text << ",,";
    }
    text << "," << seconds_text(summary.seconds, 6) << ",";
    if (summary.refusal != Refusal::none) {
      text << refusal_key(summary.refusal);
    }
    text << "\n";
  }
}

void write_comparison_json(std::ostream& out, const Comparison& comparison) {
  TextSink json(out);
  json << "[";
  bool first = true;
  for (const PatternSummary& summary : comparison.patterns) {
    json << (first ? "\n" : ",\n") << "  {\"pattern\": \"" << pattern_name(summary.pattern)
         << "\", ";
    first = false;
    if (summary.refusal == Refusal::none) {
      const Coverage& coverage = summary.coverage;
      json << "\"sensors\": " << summary.sensors << ", \"worst_distance\": ";
      if (out_of_sight(comparison.room, coverage.worst_distance)) {
        json << "null, \"worst_point\": null";
      } else {
        json << JsonBound{coverage.worst_distance, coverage.worst_bound} << ", \"worst_point\": ["
             << JsonPlaced{static_cast<float>(coverage.worst_point.x), comparison.room.origin().x}
             << ","
             << JsonPlaced{static_cast<float>(coverage.worst_point.y), comparison.room.origin().y}
             << "]";
      }
      json << ", \"covered\": " << JsonBool{coverage.covered};
      if (coverage.cover > 1) json << ", \"cover\": " << coverage.cover;
      json << sight_json(comparison.room);
    } else {
      json << "\"sensors\": null, \"refusal\": \"" << refusal_key(summary.refusal) << "\"";
    }
    json << ", \"seconds\": " << seconds_text(summary.seconds, 6) << "}";
  }
  json << "\n]\n";
}

}  // namespace sensor_grid
