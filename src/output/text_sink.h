#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string_view>

#include "core/decimal.h"
#include "core/numbers.h"
#include "core/room_frame.h"

namespace sensor_grid {

// The one way the program writes text: collected in a fixed block and handed to a stream in
// large writes, so that long output costs few calls into the stream. Values are written with
// `<<`; a type of the program's own (a JSON value, an SVG length) adds an operator<< of its
// own beside it. Writers that build text in place use reserve, limit and commit.
class TextSink {
 public:
  // 1 MiB: to a file, a quarter of the calls that 256 KiB would take, each of which costs
  // something on top of its bytes.
  static constexpr std::size_t capacity = std::size_t{1} << 20;
  // The most that `reserve` may be asked for.
  static constexpr std::size_t max_reserve = 4096;

  explicit TextSink(std::ostream& out);
  ~TextSink();
  TextSink(const TextSink&) = delete;
  TextSink& operator=(const TextSink&) = delete;

  // The write position, with at least `size` (up to max_reserve) bytes free behind it; writes
  // out what is held first if need be.
  char* reserve(std::size_t size) {
    if (static_cast<std::size_t>(end_ - cursor_) < size) {
      flush();
    }
    return cursor_;
  }
  // The end of the free space.
  char* limit() const { return end_; }
  // Takes the bytes up to `new_cursor` as written.
  void commit(char* new_cursor) { cursor_ = new_cursor; }

  TextSink& operator<<(std::string_view text);
  TextSink& operator<<(const char* text) { return *this << std::string_view(text); }
  TextSink& operator<<(char c) { return *this << std::string_view(&c, 1); }
  TextSink& operator<<(std::integral auto value) {
    return write_integer(static_cast<std::int64_t>(value));
  }
  TextSink& operator<<(RealNumber number);
  TextSink& operator<<(Shortest number);
  TextSink& operator<<(ShortestUp number);
  TextSink& operator<<(Placed number);
  TextSink& operator<<(WideNumber number);

  // Hands what is held to the stream. Returns false once the stream has failed.
  bool flush();
  bool failed() const { return !out_; }

 private:
  TextSink& write_integer(std::int64_t value);

  std::ostream& out_;
  std::unique_ptr<char[]> data_;
  char* cursor_;
  char* end_;
};

}  // namespace sensor_grid
