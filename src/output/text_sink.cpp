#include "output/text_sink.h"

#include <charconv>
#include <cstring>
#include <utility>

namespace sensor_grid {

namespace {

// The block of the last sink to end on this thread, kept for the next one: a dialogue starts a
// sink or two every pass.
thread_local std::unique_ptr<char[]> spare_block;

std::unique_ptr<char[]> take_block() {
  if (spare_block) {
    return std::move(spare_block);
  }
  return std::make_unique_for_overwrite<char[]>(TextSink::capacity);
}

}  // namespace

TextSink::TextSink(std::ostream& out)
    : out_(out), data_(take_block()), cursor_(data_.get()), end_(data_.get() + capacity) {}

TextSink::~TextSink() {
  flush();
  spare_block = std::move(data_);
}

TextSink& TextSink::operator<<(std::string_view text) {
  while (!text.empty()) {
    const std::size_t size = std::min(text.size(), max_reserve);
    char* at = reserve(size);
    std::memcpy(at, text.data(), size);
    commit(at + size);
    text.remove_prefix(size);
  }
  return *this;
}

TextSink& TextSink::write_integer(std::int64_t value) {
  // 20 characters hold every 64-bit integer.
  char* at = reserve(24);
  commit(std::to_chars(at, at + 24, value).ptr);
  return *this;
}

TextSink& TextSink::operator<<(RealNumber number) {
  char* at = reserve(max_real_chars);
  commit(format_real(at, number.value, number.precision));
  return *this;
}

TextSink& TextSink::operator<<(Shortest number) {
  char* at = reserve(max_real_chars);
  commit(format_shortest(at, number.value));
  return *this;
}

TextSink& TextSink::operator<<(Placed number) {
  char* at = reserve(max_placed_chars);
  commit(format_placed(at, number.value, number.origin));
  return *this;
}

TextSink& TextSink::operator<<(ShortestUp number) {
  char* at = reserve(max_real_chars);
  commit(format_shortest_up(at, number.value, number.at_least));
  return *this;
}

TextSink& TextSink::operator<<(WideNumber number) {
  char* at = reserve(max_real_chars);
  commit(format_wide(at, number.value, number.write));
  return *this;
}

bool TextSink::flush() {
  const char* begin = data_.get();
  if (cursor_ != begin) {
    out_.write(begin, cursor_ - begin);
    cursor_ = data_.get();
  }
  return static_cast<bool>(out_);
}

}  // namespace sensor_grid
