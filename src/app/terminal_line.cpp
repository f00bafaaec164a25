#include "app/terminal_line.h"

#include <algorithm>

namespace sensor_grid {

void TerminalLine::show(std::string line) {
  const std::size_t size = line.size();
  line.resize(std::max(size, line_size_), ' ');
  line_size_ = size;
  err_ << '\r' << line;
  err_.flush();
  shown_ = true;
}

void TerminalLine::clear() {
  if (!shown_) return;
  err_ << '\r' << std::string(line_size_, ' ') << '\r';
  err_.flush();
  shown_ = false;
}

}  // namespace sensor_grid
