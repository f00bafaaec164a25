#include "sensor_lines.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "number_format.h"

namespace sensor_grid {
namespace {

// Each line is a head (up to the breadth) and an end (the breadth and what closes the line).
// Both are formatted ahead into slots of fixed width, so that a line costs two copies of
// constant size: the ends once for the whole list, the head once a row. With the breadth
// the shorter side and fewer than 2^31 sensors, there are at most 46,340 ends (2.2 MB).
constexpr std::size_t slot = 32;
// The most that one line may take in the buffer, slot padding included.
constexpr std::size_t line_room = 2 * slot;
static_assert(line_room <= OutputBuffer::max_room);

char* copy(char* at, std::string_view text) {
  if (!text.empty()) {
    std::memcpy(at, text.data(), text.size());
  }
  return at + text.size();
}

}  // namespace

void append_sensor_lines(OutputBuffer& text, std::span<const float> lengths,
                         std::span<const float> breadths, NumberWriter write_number,
                         const LinePieces& pieces) {
  assert(pieces.between.size() + pieces.open.size() + max_real_chars + pieces.middle.size() <=
         slot);
  assert(max_real_chars + pieces.close.size() <= slot);
  const std::size_t bn = breadths.size();
  const auto ends = std::make_unique<char[]>(bn * slot);
  const auto end_sizes = std::make_unique<std::uint8_t[]>(bn);
  for (std::size_t j = 0; j < bn; ++j) {
    char* const first = ends.get() + j * slot;
    end_sizes[j] =
        static_cast<std::uint8_t>(copy(write_number(first, breadths[j]), pieces.close) - first);
  }

  for (std::size_t i = 0; i < lengths.size() && bn > 0; ++i) {
    // Twice the slot, so that a copy of a slot from after `between` stays inside.
    char head[2 * slot] = {};
    char* head_end = copy(head, pieces.between);
    head_end = copy(write_number(copy(head_end, pieces.open), lengths[i]), pieces.middle);
    const auto head_size = static_cast<std::size_t>(head_end - head);

    std::size_t j = 0;
    if (i == 0) {
      // The first line has nothing before it.
      const std::size_t skip = pieces.between.size();
      char* at = text.room(line_room);
      std::memcpy(at, head + skip, slot);
      at += head_size - skip;
      std::memcpy(at, ends.get(), slot);
      text.advance(at + end_sizes[0]);
      j = 1;
    }
    while (j < bn) {
      char* at = text.room(line_room);
      if (text.failed()) {
        return;
      }
      const char* const stop = text.limit() - line_room;
      for (; j < bn && at <= stop; ++j) {
        std::memcpy(at, head, slot);
        at += head_size;
        std::memcpy(at, ends.get() + j * slot, slot);
        at += end_sizes[j];
      }
      text.advance(at);
    }
  }
}

}  // namespace sensor_grid
