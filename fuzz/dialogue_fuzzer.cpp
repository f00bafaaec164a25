// Feeds arbitrary bytes to the dialogue as console input. Every run must end, write the
// banner first, and return exit status 0; the sanitizers catch the rest.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "dialogue.h"
#include "terminal.h"

namespace {

// Keeps the first `cap` bytes, then fails every write, as a full disk would.
class CappedBuffer final : public std::streambuf {
 public:
  explicit CappedBuffer(std::size_t cap) : cap_(cap) {}
  const std::string& text() const { return text_; }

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

class QuietTerminal final : public sensor_grid::Terminal {
 public:
  void clear_screen(std::ostream&) override {}
  void pause(std::ostream&) override {}
};

}  // namespace

// Large rooms are refused for memory instead of being laid out in gigabytes.
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1:max_allocation_size_mb=64";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  CappedBuffer output(std::size_t{1} << 20);
  std::ostream out(&output);
  QuietTerminal terminal;
  const int status = sensor_grid::run_dialogue(in, out, terminal);
  constexpr std::string_view banner = "Sensor Positioning for Rectangle Rooms\n";
  if (status != 0 || !output.text().starts_with(banner)) {
    __builtin_trap();
  }
  return 0;
}
