#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "output/text_sink.h"
#include "plan/plan.h"

namespace sensor_grid::svg {

// Typeset sizes of the floor plan, in pixels.
inline constexpr double room_px = 800.0;    // the length of the room as drawn
inline constexpr double margin_px = 80.0;   // around the room, for its dimensions
inline constexpr double reach_px = 40.0;    // coverage shown beyond the walls
inline constexpr double line_px = 20.0;     // between lines of the caption
inline constexpr double thinnest_px = 8.0;  // a room is drawn at least this thick

// Past this many sensors the circles would hide the plan; past the second, so would the marks.
inline constexpr std::int64_t max_circles = 2000;
inline constexpr std::int64_t max_marks = 100000;

// The room's place in the picture, in pixels, and how metres map onto it: north up, y growing
// upwards as on a floor plan. A room thinner than thinnest_px, or with no length, is drawn
// thicker than to scale so that it stays visible.
struct Frame {
  double left = margin_px;  // where the corner (0, breadth) is drawn, at the top left
  double top = margin_px;
  double width = 0.0;  // of the room as drawn
  double height = 0.0;
  double x_scale = 0.0;  // pixels a metre along the length
  double y_scale = 0.0;  // pixels a metre along the breadth
  bool to_scale = true;
  float length = 0.0f;
  float breadth = 0.0f;

  double x(float metres) const { return left + (length > 0.0f ? metres * x_scale : width / 2); }
  double y(float metres) const {
    return top + (breadth > 0.0f ? height - metres * y_scale : height / 2);
  }
};

Frame frame_room(const Room& room);

// Where the bounding box of a floor of any shape is drawn, in pixels: to the same scale both
// ways, north up, y growing upwards as on a floor plan.
struct FloorFrame {
  Box bounds;
  double scale = 0.0;  // pixels a metre
  double left = margin_px;
  double top = margin_px;
  double width = 0.0;
  double height = 0.0;

  double x(double metres) const { return left + (metres - bounds.x0) * scale; }
  double y(double metres) const { return top + (bounds.y1 - metres) * scale; }
};

// The floor's longer side drawn room_px long.
FloorFrame frame_floor(const Room& room);

// The outline and the holes of `room` as the data of one path: the text of its `d`.
void write_floor_path(TextSink& svg, const Room& room, const FloorFrame& frame);

// A length in the picture, to a tenth of a pixel. Every length a plan draws lies within a
// few thousand pixels by construction; the bound only keeps the text short whatever happens.
struct Pixels {
  double value;
};

TextSink& operator<<(TextSink& text, Pixels px);

// How wide a line of text is drawn at the plan's font size, estimated from above with the
// widths of a wide sans-serif face (DejaVu Sans): digits 0.64 em, spaces 0.32 em, the rest
// 0.55 em on average.
double text_px(std::string_view text);

}  // namespace sensor_grid::svg
