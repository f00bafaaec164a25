#include "text_sink.h"

#include <charconv>
#include <cstring>

namespace sensor_grid {

TextSink::TextSink(std::ostream& out)
    : out_(out),
      data_(std::make_unique_for_overwrite<char[]>(capacity)),
      cursor_(data_.get()),
      end_(data_.get() + capacity) {}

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

TextSink& TextSink::operator<<(RoundedUp number) {
  char* at = reserve(max_real_chars);
  commit(format_real_up(at, number.value, number.precision));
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
