#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string_view>

#include "number_format.h"

namespace sensor_grid {

// Collects text in one fixed block and hands it to a stream in large writes, so that long
// output costs few calls into the stream. The caller writes through `room`, `limit` and
// `advance`, or through the append helpers.
class OutputBuffer {
 public:
  static constexpr std::size_t capacity = std::size_t{1} << 18;
  // The most that `room` may be asked for.
  static constexpr std::size_t max_room = 4096;

  explicit OutputBuffer(std::ostream& out);
  ~OutputBuffer() { flush(); }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // The write position, with at least `size` bytes of room behind it; writes out what is
  // held first if need be.
  char* room(std::size_t size) {
    if (static_cast<std::size_t>(end_ - cursor_) < size) {
      flush();
    }
    return cursor_;
  }
  // The end of the room.
  char* limit() const { return end_; }
  // Takes the bytes up to `new_cursor` as written.
  void advance(char* new_cursor) { cursor_ = new_cursor; }

  void append(std::string_view text);
  void append(std::int64_t value);
  // A real number as `write` writes it.
  void append(float value, NumberWriter write);

  // Hands what is held to the stream. Returns false once the stream has failed.
  bool flush();
  bool failed() const { return !out_; }

 private:
  std::ostream& out_;
  std::unique_ptr<char[]> data_;
  char* cursor_;
  char* end_;
};

}  // namespace sensor_grid
