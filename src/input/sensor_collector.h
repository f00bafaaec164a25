#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/decimal.h"
#include "core/room.h"
#include "core/sensor.h"
#include "input/sensor_file.h"

namespace sensor_grid {

// What a file of sensors is read against: its name as messages show it, the room whose floor
// the sensors must lie on (or none), the most sensors it may hold, and whether each sensor's
// line is kept.
struct SensorFileTerms {
  std::string name;
  const Room* room = nullptr;
  std::size_t most = max_given_sensors;
  bool with_lines = false;
};

// Collects sensors and the first fault, with the file's name and the line.
class SensorCollector {
 public:
  explicit SensorCollector(const SensorFileTerms& terms) : terms_(&terms) {}

  enum class Axis { x, y };

  bool failed() const { return !result_.refusal.empty(); }

  void fail(std::size_t line, const std::string& what);

  // Reads one coordinate's text; false (and the refusal) when it is no coordinate. `what()` is
  // the refusal of a token that is neither a decimal nor a word for infinity or not-a-number.
  template <class What>
  bool coordinate(std::string_view token, std::size_t line, float& value, Axis axis, What what) {
    if (!is_decimal(token) && !is_non_finite_word(token)) {
      fail(line, what());
      return false;
    }
    return number(token, line, value, axis);
  }

  // Adds a sensor read on `line`; false (and the refusal) when it is outside the room or one
  // too many.
  bool add(Sensor sensor, std::size_t line);

  // Notes a line taken as a header that this program would not have written.
  void note_header(std::size_t line, std::string_view content);

  SensorsReading take() { return std::move(result_); }

 private:
  // Reads a decimal, or refuses a word for infinity or not-a-number.
  bool number(std::string_view token, std::size_t line, float& value, Axis axis);

  const SensorFileTerms* terms_;
  SensorsReading result_;
};

// The two kinds of file that read_sensors reads: CSV, and the JSON that this program writes.
SensorsReading read_csv_sensors(std::string_view text, const SensorFileTerms& terms);
SensorsReading read_json_sensors(std::string_view text, const SensorFileTerms& terms);

}  // namespace sensor_grid
