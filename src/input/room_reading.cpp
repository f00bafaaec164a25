#include "input/room_reading.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "core/read_number.h"
#include "core/room_frame.h"
#include "input/geojson_rings.h"
#include "input/rings.h"
#include "input/room_shape.h"
#include "input/text_source.h"
#include "input/wkt_rings.h"

namespace sensor_grid {

namespace {

// Moves the rings into the room's own frame: the decimals as given less an origin of whole
// metres, each read again as the float nearest to it, and in double precision as typed.
RoomReading framed_room(RingsReading rings) {
  std::size_t k = 0;
  double least[2] = {0.0, 0.0};
  for (const Ring& ring : rings.rings) {
    for (const Point& p : ring) {
      for (const double read : {p.x, p.y}) {
        if (k == rings.decimals.size()) return room_from_rings(std::move(rings.rings));
        const double value = nearest_double(rings.decimals[k], static_cast<float>(read));
        least[k % 2] = k < 2 ? value : std::min(least[k % 2], value);
        ++k;
      }
    }
  }
  if (k != rings.decimals.size()) return room_from_rings(std::move(rings.rings));
  const Point origin{frame_origin(least[0]), frame_origin(least[1])};
  std::vector<Ring> as_typed = rings.rings;
  bool differs = false;
  k = 0;
  for (std::size_t r = 0; r < rings.rings.size(); ++r) {
    for (std::size_t c = 0; c < rings.rings[r].size(); ++c) {
      Point& local = rings.rings[r][c];
      Point& exact = as_typed[r][c];
      double* const coordinates[2][2] = {{&local.x, &exact.x}, {&local.y, &exact.y}};
      for (int axis = 0; axis < 2; ++axis, ++k) {
        const double shift = axis == 0 ? origin.x : origin.y;
        const std::string decimal = decimal_less(rings.decimals[k], shift);
        float value = static_cast<float>(*coordinates[axis][0]);
        read_decimal(decimal, value);
        *coordinates[axis][0] = value;
        *coordinates[axis][1] = nearest_double(decimal, value);
        differs = differs || *coordinates[axis][1] != as_written(value);
      }
    }
  }
  return room_from_rings(std::move(rings.rings), origin,
                         differs ? std::move(as_typed) : std::vector<Ring>{});
}

}  // namespace

RoomReading read_room(std::string_view text) {
  // A byte order mark, as some editors write at the start of a file, is not part of the text.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
  if (start == std::string_view::npos) return {{}, "no room was given: the text is empty"};
  RingsReading rings = text[start] == '{' ? read_geojson_rings(text) : read_wkt_rings(text, start);
  if (!rings.refusal.empty()) return {{}, std::move(rings.refusal)};
  return framed_room(std::move(rings));
}

RoomReading read_room_argument(std::string_view argument, std::istream& in) {
  TextReading text = read_argument_text(argument, in);
  if (!text.ok()) return {{}, std::move(text.refusal)};
  return read_room(text.text);
}

}  // namespace sensor_grid
