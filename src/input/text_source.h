#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace sensor_grid {

// Text read from a file or a stream, or why it could not be.
struct TextReading {
  std::string text;
  // Empty when the text was read; else "cannot read NAME: REASON" on one line.
  std::string refusal;

  bool ok() const { return refusal.empty(); }
};

// The longest text read from a file or a stream: far more than a room of max_room_corners
// corners takes, and a bound on what a file such as /dev/zero can cost.
inline constexpr std::size_t max_text_bytes = std::size_t{64} << 20;

// Reads the whole file `name`, bytes as they are; a refusal gives the system's reason, or says
// that the file holds more than `most` bytes (a whole number of MiB).
TextReading read_text_file(const std::string& name, std::size_t most = max_text_bytes);

// Why the file `name`, or standard input for "-", could not be read, from the errno of the
// read that failed (0 when it is not known): "cannot read standard input", or "cannot read
// NAME: REASON" on one line.
std::string read_refusal(std::string_view name, int error);

// The text a command-line argument stands for: "@-" for the whole of `in`, "@NAME" for the
// file NAME, and any other argument for itself; at most `most` bytes from a file or `in`.
TextReading read_argument_text(std::string_view argument, std::istream& in,
                               std::size_t most = max_text_bytes);

}  // namespace sensor_grid
