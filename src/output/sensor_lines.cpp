#include "output/sensor_lines.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <memory>

#include "core/room_frame.h"

namespace sensor_grid {
namespace {

// A grid line is a head (up to the breadth) and an end (the breadth and what closes the line).
// Both are formatted ahead into slots of fixed width, so that a line costs two copies of
// constant size: the ends once for the whole grid, the head once a row. With the breadth the
// shorter side and fewer than 2^31 sensors, there are at most 46,341 ends (1.5 MB).
constexpr std::size_t slot = max_real_chars + max_line_pieces;
// The most that one line may take in the sink, slot padding included.
constexpr std::size_t line_room = 2 * slot;
static_assert(line_room <= TextSink::max_reserve);

char* copy(char* at, std::string_view text) {
  if (!text.empty()) {
    std::memcpy(at, text.data(), text.size());
  }
  return at + text.size();
}

// Copies grid lines j, j + 1, ... of one row into the sink from `at` on, up to `stop` or the
// row's end, in copies of `width` bytes, which each head and end must fit. Returns the new
// write position; `j` is left at the first line not written.
template <std::size_t width>
char* copy_lines(char* at, const char* stop, const char* head, std::size_t head_size,
                 const char* ends, const std::uint8_t* end_sizes, std::size_t& j, std::size_t bn) {
  for (; j < bn && at <= stop; ++j) {
    std::memcpy(at, head, width);
    at += head_size;
    std::memcpy(at, ends + j * slot, width);
    at += end_sizes[j];
  }
  return at;
}

void append_position_lines(TextSink& text, const Positions& lengths, const Positions& breadths,
                           NumberWriter write_number, const LinePieces& pieces) {
  const auto bn = static_cast<std::size_t>(breadths.count);
  const auto ends = std::make_unique<char[]>(bn * slot);
  const auto end_sizes = std::make_unique<std::uint8_t[]>(bn);
  std::size_t j = 0;
  std::size_t widest_end = 0;
  for (const float breadth : breadths) {
    char* const first = ends.get() + j * slot;
    end_sizes[j] =
        static_cast<std::uint8_t>(copy(write_number(first, breadth), pieces.close) - first);
    widest_end = std::max<std::size_t>(widest_end, end_sizes[j++]);
  }

  bool first_line = true;
  for (const float length : lengths) {
    if (bn == 0) {
      break;
    }
    // Twice the slot, so that a copy of a slot from after `between` stays inside.
    char head[2 * slot] = {};
    char* head_end = copy(head, pieces.between);
    head_end = copy(write_number(copy(head_end, pieces.open), length), pieces.middle);
    const auto head_size = static_cast<std::size_t>(head_end - head);

    j = 0;
    if (first_line) {
      // The first line has nothing before it.
      const std::size_t skip = pieces.between.size();
      char* at = text.reserve(line_room);
      std::memcpy(at, head + skip, slot);
      at += head_size - skip;
      std::memcpy(at, ends.get(), slot);
      text.commit(at + end_sizes[0]);
      j = 1;
      first_line = false;
    }
    while (j < bn) {
      char* at = text.reserve(line_room);
      if (text.failed()) {
        return;
      }
      const char* const stop = text.limit() - line_room;
      // Heads and ends that all fit in half a slot are copied in halves: half the stores.
      if (head_size <= slot / 2 && widest_end <= slot / 2) {
        at = copy_lines<slot / 2>(at, stop, head, head_size, ends.get(), end_sizes.get(), j, bn);
      } else {
        at = copy_lines<slot>(at, stop, head, head_size, ends.get(), end_sizes.get(), j, bn);
      }
      text.commit(at);
    }
  }
}

// A line for each of `points`, each taking at most `room` bytes; `write(at, x, y)` writes the
// x and the y of a point with the pieces between them and returns the end.
template <typename Write>
void append_point_lines(TextSink& text, std::span<const Sensor> points, std::size_t room,
                        const LinePieces& pieces, Write write) {
  for (std::size_t k = 0; k < points.size(); ++k) {
    char* at = text.reserve(room);
    if (text.failed()) {
      return;
    }
    if (k > 0) {
      at = copy(at, pieces.between);
    }
    text.commit(copy(write(copy(at, pieces.open), points[k]), pieces.close));
  }
}

}  // namespace

void append_sensor_lines(TextSink& text, const SensorSet& sensors, NumberWriter write_number,
                         const LinePieces& pieces, Point origin) {
  assert(pieces.between.size() + pieces.open.size() + pieces.middle.size() <= max_line_pieces);
  assert(pieces.close.size() <= max_line_pieces);
  if (sensors.by_positions()) {
    append_position_lines(text, sensors.lengths(), sensors.breadths(), write_number, pieces);
  } else if (origin != Point{}) {
    // A frame whose origin is not 0: its coordinates take more room.
    constexpr std::size_t room = 2 * (max_placed_chars + max_line_pieces);
    static_assert(room <= TextSink::max_reserve);
    append_point_lines(text, sensors.points(), room, pieces, [&](char* at, const Sensor& s) {
      return format_placed(copy(format_placed(at, s.x, origin.x), pieces.middle), s.y, origin.y);
    });
  } else {
    append_point_lines(text, sensors.points(), line_room, pieces, [&](char* at, const Sensor& s) {
      return write_number(copy(write_number(at, s.x), pieces.middle), s.y);
    });
  }
}

}  // namespace sensor_grid
