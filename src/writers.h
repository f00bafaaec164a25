#pragma once

#include <ostream>

#include "room.h"

namespace sensor_grid {

// Machine-readable and drawn forms of a laid-out room. Numbers are the shortest text that
// reads back as the same single-precision value. Each writer streams its output and stops
// early once `out` has failed.

// "length,breadth" and a line for each sensor, the length outer and the breadth inner.
void write_csv(std::ostream& out, const Room& room);

// One JSON object: the inputs, the form, the counts, intervals, positions, every sensor and
// the coverage figure. A value that is not a finite number is null.
void write_json(std::ostream& out, const Room& room);

// A floor plan to scale as SVG: the room, its sensors and their reach, and a caption.
void write_svg(std::ostream& out, const Room& room);

}  // namespace sensor_grid
