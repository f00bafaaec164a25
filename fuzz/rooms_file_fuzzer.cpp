// Reads arbitrary bytes as a file of rooms, a record or a feature at a time, and checks every
// room against the same file read the plain way, the whole text at once: the same rooms in the
// same order, each with the same place, values and refusal or not, every refusal on one line.
// A DXF drawing, which the plain reading does not know, gives rooms or a refusal, each on one
// line, and never more rooms than it has bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "input/dxf_drawing.h"
#include "input/room_list.h"
#include "plain_room_list.h"

namespace {

void check(bool holds) {
  if (!holds) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool drawing = sensor_grid::looks_like_dxf(text);
  const sensor_grid::reference::PlainRoomList plain =
      drawing ? sensor_grid::reference::PlainRoomList{}
              : sensor_grid::reference::plain_room_list(text);
  std::istringstream in(text);
  sensor_grid::RoomListOpening opening = sensor_grid::open_room_list(in);
  check(opening.refusal.find('\n') == std::string::npos);
  if (drawing) check(!opening.reader == !opening.drawing);
  if (drawing || !plain.known) {
    // A drawing, or not JSON as a whole: the rooms before the break are read, and the reading
    // ends.
    if (!opening.reader) return 0;
    sensor_grid::RoomRecord record;
    std::size_t count = 0;
    while (opening.reader->next(record)) {
      check(++count <= size);
      check(record.refusal.find('\n') == std::string::npos);
      check(!drawing || record.refusal.empty() == record.room.has_value());
    }
    return 0;
  }
  check(!opening.reader == plain.refused);
  if (!opening.reader) return 0;
  sensor_grid::RoomRecord record;
  std::size_t k = 0;
  while (opening.reader->next(record)) {
    check(k < plain.rooms.size());
    const sensor_grid::reference::PlainRoom& expected = plain.rooms[k++];
    check(record.number == expected.number);
    check(record.refusal.find('\n') == std::string::npos);
    check(record.refusal.empty() == !expected.refused);
    if (expected.refused) continue;
    check(record.name == expected.name);
    if (expected.range_number) {
      check(std::strtod(record.range.c_str(), nullptr) == *expected.range_number);
    } else {
      check(record.range == expected.range);
    }
    check(record.length == expected.length);
    check(record.breadth == expected.breadth);
    check(record.clearance == expected.clearance);
    check(record.pattern == expected.pattern);
    check(record.rule == expected.rule);
    const auto same_number = [](const std::optional<std::string>& read,
                                const std::optional<std::string>& text,
                                const std::optional<double>& number) {
      if (!number) return read == text;
      return read && std::strtod(read->c_str(), nullptr) == *number;
    };
    check(same_number(record.ceiling, expected.ceiling, expected.ceiling_number));
    check(same_number(record.listed_spacing, expected.listed_spacing,
                      expected.listed_spacing_number));
    check(record.room.has_value() == (opening.reader->in_place()));
    if (record.room) check(record.room->area() == expected.area);
  }
  check(k == plain.rooms.size());
  return 0;
}
