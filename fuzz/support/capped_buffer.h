#pragma once

#include <algorithm>
#include <cstddef>
#include <streambuf>
#include <string>

namespace sensor_grid::fuzzing {

// Keeps the first `cap` bytes written, then fails every write, as a full disk would; reused
// from one input to the next without giving its memory back.
class CappedBuffer final : public std::streambuf {
 public:
  explicit CappedBuffer(std::size_t cap) : cap_(cap) { text_.reserve(cap); }
  const std::string& text() const { return text_; }
  void clear() { text_.clear(); }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
      return traits_type::not_eof(c);
    }
    if (text_.size() >= cap_) {
      return traits_type::eof();
    }
    text_.push_back(traits_type::to_char_type(c));
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    const std::size_t taken = std::min(static_cast<std::size_t>(n), cap_ - text_.size());
    text_.append(s, taken);
    return static_cast<std::streamsize>(taken);
  }

 private:
  std::string text_;
  std::size_t cap_;
};

}  // namespace sensor_grid::fuzzing
