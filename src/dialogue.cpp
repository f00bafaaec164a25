#include "dialogue.h"

#include <string_view>
#include <utility>

#include "layout.h"
#include "report.h"

namespace sensor_grid {
namespace {

// Writes `prompt` and reads one value after it by formatted extraction: leading white space
// is skipped and the value ends where a character cannot belong to it.
template <typename T>
void ask(std::istream& in, std::ostream& out, std::string_view prompt, T& value) {
  out << prompt;
  out.flush();
  in >> value;
}

// Ends a pass without a result: clears the screen and shows why.
void refuse(std::ostream& out, Terminal& terminal, std::string_view message) {
  out.flush();
  terminal.clear_screen(out);
  out << message << "\n\n";
}

}  // namespace

int run_dialogue(std::istream& in, std::ostream& out, Terminal& terminal) {
  float r = 0.0f;
  float l = 0.0f;
  float b = 0.0f;
  int a = 0;
  for (;;) {
    out << "Sensor Positioning for Rectangle Rooms\n" << separator_line;
    ask(in, out, "Input range of sensor (radius): ", r);
    ask(in, out, "Input length of room: ", l);
    ask(in, out, "Input breath of room: ", b);
    out << separator_line;

    if (r < 0.0f || l < 0.0f || b < 0.0f) {
      refuse(out, terminal, "Values should not be negative.");
      continue;
    }
    if (b > l) {
      std::swap(l, b);
      out << "!!!Take note that length is the longer side!!!\n"
          << "Length has been set to " << l << " and breadth has been set to " << b << '\n'
          << separator_line;
    }
    print_report(out, compute_layout(r, l, b));
    out << separator_line;

    ask(in, out, "To run programme again, input 1: ", a);
    if (a != 1) {
      break;
    }
    out << separator_line << separator_line << '\n';
  }
  out << '\n';
  out.flush();
  terminal.pause(out);
  out.flush();
  return 0;
}

}  // namespace sensor_grid
