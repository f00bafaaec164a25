#include "output_buffer.h"

#include <charconv>
#include <cstring>

namespace sensor_grid {

OutputBuffer::OutputBuffer(std::ostream& out)
    : out_(out),
      data_(std::make_unique_for_overwrite<char[]>(capacity)),
      cursor_(data_.get()),
      end_(data_.get() + capacity) {}

void OutputBuffer::append(std::string_view text) {
  if (text.size() > max_room) {
    flush();
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    return;
  }
  if (text.empty()) {
    return;
  }
  char* at = room(text.size());
  std::memcpy(at, text.data(), text.size());
  advance(at + text.size());
}

void OutputBuffer::append(std::int64_t value) {
  char* at = room(24);
  advance(std::to_chars(at, at + 24, value).ptr);
}

void OutputBuffer::append(float value, NumberWriter write) {
  char* at = room(max_real_chars);
  advance(write(at, value));
}

bool OutputBuffer::flush() {
  const char* begin = data_.get();
  if (cursor_ != begin) {
    out_.write(begin, cursor_ - begin);
    cursor_ = data_.get();
  }
  return static_cast<bool>(out_);
}

}  // namespace sensor_grid
