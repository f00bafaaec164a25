// The progress line on a terminal, written over itself and taken away before the answer.
#include "app/terminal_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace sensor_grid {
namespace {

TEST(TerminalLine, CoversWhatWasShownAndTakesItAway) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    std::string written;
  } cases[] = {
      // Nothing shown: nothing to take away.
      {"none", {}, ""},
      {"one line", {"Rooms 1"}, "\rRooms 1\r       \r"},
      // A shorter line is padded over what is left of the longer one; then only it is cleared.
      {"shorter after longer",
       {"Rooms 10 planned", "Rooms 9"},
       "\rRooms 10 planned\rRooms 9         \r       \r"},
      {"longer after shorter", {"ab", "abcd"}, "\rab\rabcd\r    \r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream err;
    TerminalLine line(err);
    for (const std::string& text : c.lines) line.show(text);
    line.clear();
    line.clear();
    EXPECT_EQ(err.str(), c.written);
  }
}

}  // namespace
}  // namespace sensor_grid
