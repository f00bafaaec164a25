#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace sensor_grid {

// One line of progress on a terminal, written over itself, that is taken away before anything
// else is written there.
class TerminalLine {
 public:
  explicit TerminalLine(std::ostream& err) : err_(err) {}

  // Writes `line` over the one shown, with spaces over what is left of a longer one.
  void show(std::string line);

  // Takes the line away, if one is shown.
  void clear();

 private:
  std::ostream& err_;
  bool shown_ = false;
  std::size_t line_size_ = 0;
};

}  // namespace sensor_grid
