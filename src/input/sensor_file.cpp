#include "input/sensor_file.h"

#include "input/sensor_collector.h"
#include "input/text_source.h"

namespace sensor_grid {

std::string sensor_file_name(std::string_view name) {
  return name == "-" ? "standard input" : std::string(name);
}

SensorsReading read_sensors(std::string_view text, std::string_view name, const Room* room,
                            std::size_t most, bool with_lines) {
  const SensorFileTerms terms{sensor_file_name(name), room, most, with_lines};
  // A byte order mark, as some editors write at the start of a file, is not part of the text.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::size_t start = text.find_first_not_of(" \t\n\r");
  if (start != std::string_view::npos && text[start] == '{') {
    return read_json_sensors(text, terms);
  }
  return read_csv_sensors(text, terms);
}

SensorsReading read_sensor_file(std::string_view name, std::istream& in, const Room* room,
                                bool with_lines) {
  const TextReading text = read_argument_text(
      name == "-" ? std::string("@-") : "@" + std::string(name), in, max_sensor_file_bytes);
  if (!text.ok()) {
    SensorsReading failure;
    failure.refusal = text.refusal;
    return failure;
  }
  return read_sensors(text.text, name, room, max_given_sensors, with_lines);
}

}  // namespace sensor_grid
