#pragma once

#include <span>
#include <string_view>

#include "number_format.h"
#include "output_buffer.h"

namespace sensor_grid {

// The fixed text around the two numbers of a sensor's line. Together with a number, the text
// before the breadth may take 48 characters at most, and so may the breadth and its close.
struct LinePieces {
  std::string_view open;          // before the length
  std::string_view middle;        // between the length and the breadth
  std::string_view close;         // after the breadth
  std::string_view between = {};  // before every line but the first
};

// Writes a line for every pair of positions, the length outer and the breadth inner, as
// `open` length `middle` breadth `close`. Stops early once the stream has failed.
void append_sensor_lines(OutputBuffer& text, std::span<const float> lengths,
                         std::span<const float> breadths, NumberWriter write_number,
                         const LinePieces& pieces);

}  // namespace sensor_grid
