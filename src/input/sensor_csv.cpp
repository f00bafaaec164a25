// Sensors from CSV: one "x,y" a line, a header line first if its fields are no numbers.
#include <algorithm>
#include <string>
#include <vector>

#include "core/decimal.h"
#include "core/text.h"
#include "input/sensor_collector.h"
#include "input/text_place.h"

namespace sensor_grid {
namespace {

// A field of a CSV line without the quotes around it, if it has them, and without spaces.
std::string_view unquoted(std::string_view field) {
  field = trim_spaces_and_tabs(field);
  if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
    field = trim_spaces_and_tabs(field.substr(1, field.size() - 2));
  }
  return field;
}

// The fields of a CSV line, split at every comma, each unquoted.
std::vector<std::string_view> fields_of(std::string_view content) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t comma = content.find(',', start);
    fields.push_back(unquoted(content.substr(start, comma - start)));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

// Whether the first line of a CSV file names its columns: it begins with a letter or a quote,
// and none of its fields is a number, quoted or not.
bool header_line(std::string_view content) {
  if (!is_ascii_letter(content[0]) && content[0] != '"') return false;
  const std::vector<std::string_view> fields = fields_of(content);
  return std::none_of(fields.begin(), fields.end(), [](std::string_view field) {
    return is_decimal(field) || is_non_finite_word(field);
  });
}

// Whether a header is one that this program writes over sensors: x,y or length,breadth.
bool usual_header(std::string_view content) {
  const std::vector<std::string_view> fields = fields_of(content);
  if (fields.size() != 2) return false;
  const std::string x = ascii_lower(fields[0]);
  const std::string y = ascii_lower(fields[1]);
  return (x == "x" && y == "y") || (x == "length" && y == "breadth");
}

}  // namespace

SensorsReading read_csv_sensors(std::string_view text, const SensorFileTerms& terms) {
  SensorCollector collector(terms);
  std::size_t line = 0;
  bool first = true;
  std::size_t start = 0;
  while (start < text.size() && !collector.failed()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view content = text.substr(start, end - start);
    start = end + 1;
    ++line;
    if (content.ends_with('\r')) content.remove_suffix(1);
    content = trim_spaces_and_tabs(content);
    if (content.empty()) continue;
    if (first) {
      first = false;
      if (header_line(content)) {
        if (!usual_header(content)) collector.note_header(line, content);
        continue;
      }
    }
    const std::size_t comma = content.find(',');
    const auto not_two = [content] {
      return "expected two numbers \"x,y\", found " + quoted_excerpt(content);
    };
    if (comma == std::string_view::npos || content.find(',', comma + 1) != std::string_view::npos) {
      collector.fail(line, not_two());
      break;
    }
    Sensor sensor;
    if (!collector.coordinate(unquoted(content.substr(0, comma)), line, sensor.x,
                              SensorCollector::Axis::x, not_two) ||
        !collector.coordinate(unquoted(content.substr(comma + 1)), line, sensor.y,
                              SensorCollector::Axis::y, not_two) ||
        !collector.add(sensor, line)) {
      break;
    }
  }
  return collector.take();
}

}  // namespace sensor_grid
