#include "output/svg_frame.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/numbers.h"

namespace sensor_grid::svg {

Frame frame_room(const Room& room) {
  Frame frame;
  frame.length = room.length();
  frame.breadth = room.breadth();
  if (room.length() > 0.0f) {
    frame.x_scale = room_px / room.length();
    frame.width = room_px;
  } else {
    frame.width = thinnest_px;
  }
  frame.y_scale = frame.x_scale;
  frame.height = room.breadth() * frame.y_scale;
  if (frame.height < thinnest_px) {
    frame.height = thinnest_px;
    frame.y_scale = room.breadth() > 0.0f ? thinnest_px / room.breadth() : frame.x_scale;
    frame.to_scale = false;
  }
  return frame;
}

FloorFrame frame_floor(const Room& room) {
  FloorFrame frame;
  frame.bounds = room.bounds();
  const double extent =
      std::max(frame.bounds.x1 - frame.bounds.x0, frame.bounds.y1 - frame.bounds.y0);
  frame.scale = extent > 0.0 ? room_px / extent : 1.0;
  frame.width = (frame.bounds.x1 - frame.bounds.x0) * frame.scale;
  frame.height = (frame.bounds.y1 - frame.bounds.y0) * frame.scale;
  return frame;
}

void write_floor_path(TextSink& svg, const Room& room, const FloorFrame& frame) {
  const auto ring = [&](const Ring& corners) {
    for (std::size_t k = 0; k < corners.size(); ++k) {
      svg << (k == 0 ? "M" : "L") << Pixels{frame.x(corners[k].x)} << ' '
          << Pixels{frame.y(corners[k].y)};
    }
    svg << "Z";
  };
  ring(room.shape().outline);
  for (const Ring& hole : room.shape().holes) ring(hole);
}

double text_px(std::string_view text) {
  double width = 0.0;
  for (const char c : text) {
    width += c >= '0' && c <= '9' ? 9.0 : c == ' ' ? 4.5 : 7.7;
  }
  return width;
}

TextSink& operator<<(TextSink& text, Pixels px) {
  const double value = std::isfinite(px.value) ? std::clamp(px.value, -1e9, 1e9) : 0.0;
  char* at = text.reserve(32);
  auto [end, error] = std::to_chars(at, at + 32, value, std::chars_format::fixed, 1);
  if (error != std::errc{}) {
    end = at;
    *end++ = '0';
  } else if (end - at >= 2 && end[-1] == '0' && end[-2] == '.') {
    end -= 2;
  }
  if (end - at == 2 && at[0] == '-' && at[1] == '0') {
    at[0] = '0';
    end = at + 1;
  }
  text.commit(end);
  return text;
}

}  // namespace sensor_grid::svg
