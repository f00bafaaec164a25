#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "core/room.h"
#include "core/sensor.h"

namespace sensor_grid {

// The most sensors a file of sensors may hold.
inline constexpr std::size_t max_given_sensors = 10'000'000;

// The longest file of sensors: 64 bytes for each of max_given_sensors.
inline constexpr std::size_t max_sensor_file_bytes = std::size_t{640} << 20;

// Sensors read from a file, or why the file gives none.
struct SensorsReading {
  std::vector<Sensor> sensors;
  // The line of the file each sensor was read from, counted from 1, when asked for.
  std::vector<std::uint32_t> lines;
  // Empty when the sensors were read; else "NAME, line N: what is wrong" (or "cannot read
  // NAME: REASON") on one line, in lower case and without a full stop.
  std::string refusal;
  // The line of the file that was refused, counted from 1; 0 when no line was.
  std::size_t line = 0;
  // "NAME, line N: ..." on one line, when the first line was taken as a header other than the
  // x,y or length,breadth that this program writes; empty otherwise.
  std::string note;

  bool ok() const { return refusal.empty(); }
};

// How a file is named in messages: "standard input" for "-", else the name as given.
std::string sensor_file_name(std::string_view name);

// Reads sensors from `text`, the contents of the file `name`: CSV with one "x,y" a line in
// metres (a header line first, blank lines, quotes and spaces around the numbers and CR LF line
// ends allowed), or, when the text begins with "{", the JSON object that this program writes, from
// its "sensors" array (of a member given twice, the last counts). Every coordinate becomes the
// float nearest to its decimal; a coordinate that is not finite or is beyond single precision is
// refused, and so is a sensor that does not lie on the floor of `room` (walls included) when `room`
// is given, and any sensor past `most`. The first fault in the order of the file is the one
// refused. With `with_lines`, the line of each sensor is kept too.
SensorsReading read_sensors(std::string_view text, std::string_view name, const Room* room,
                            std::size_t most = max_given_sensors, bool with_lines = false);

// Reads the file `name`, or `in` for "-", of at most max_sensor_file_bytes, and then its sensors
// as read_sensors does.
SensorsReading read_sensor_file(std::string_view name, std::istream& in, const Room* room,
                                bool with_lines = false);

}  // namespace sensor_grid
