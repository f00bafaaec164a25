#pragma once

#include <cstddef>
#include <string_view>

#include "core/geometry.h"
#include "core/numbers.h"
#include "core/sensor_set.h"
#include "output/text_sink.h"

namespace sensor_grid {

// The fixed text around the two numbers of a sensor's line. `between`, `open` and `middle`
// together may take max_line_pieces characters at most, and so may `close`.
struct LinePieces {
  std::string_view open;          // before the length
  std::string_view middle;        // between the length and the breadth
  std::string_view close;         // after the breadth
  std::string_view between = {};  // before every line but the first
};

inline constexpr std::size_t max_line_pieces = 8;

// Writes a line for every sensor, in the order of SensorSet::for_each, as `open` length
// `middle` breadth `close`, each number written by `write_number`, or for a room whose frame
// stands at an `origin` other than 0, by format_placed. Stops early once the stream has failed.
void append_sensor_lines(TextSink& text, const SensorSet& sensors, NumberWriter write_number,
                         const LinePieces& pieces, Point origin = {});

}  // namespace sensor_grid
