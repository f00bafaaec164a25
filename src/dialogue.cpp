#include "dialogue.h"

#include <limits>
#include <string_view>
#include <utility>

#include "layout.h"
#include "report.h"

namespace sensor_grid {
namespace {

enum class Entry { value, not_a_number, end_of_input };

// Writes `prompt` and reads one value after it by formatted extraction: leading white space
// is skipped and the value ends where a character cannot belong to it. An entry that is not
// a number is discarded with the rest of its line.
template <typename T>
Entry ask(std::istream& in, std::ostream& out, std::string_view prompt, T& value) {
  out << prompt;
  out.flush();
  if (!(in >> std::ws) || in.eof()) {
    return Entry::end_of_input;
  }
  if (in >> value) {
    return Entry::value;
  }
  in.clear();
  in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  return Entry::not_a_number;
}

// Reads the range and the two sides, stopping at the first entry that is not a value.
Entry ask_values(std::istream& in, std::ostream& out, float& r, float& l, float& b) {
  Entry entry = ask(in, out, "Input range of sensor (radius): ", r);
  if (entry == Entry::value) {
    entry = ask(in, out, "Input length of room: ", l);
  }
  if (entry == Entry::value) {
    entry = ask(in, out, "Input breath of room: ", b);
  }
  return entry;
}

std::string_view refusal_message(LayoutError error) {
  return error == LayoutError::out_of_memory ? "Not enough memory for this room."
                                             : "Too many sensors for this room.";
}

// Ends a pass without a result: clears the screen and shows why.
void refuse(std::ostream& out, Terminal& terminal, std::string_view message) {
  out.flush();
  terminal.clear_screen(out);
  out << message << "\n\n";
}

// Writes the result block for values that passed the checks. The layout lives only here.
LayoutError report_layout(std::ostream& out, float r, float l, float b) {
  const LayoutResult result = compute_layout(r, l, b);
  if (result.error == LayoutError::none) {
    print_report(out, result.layout);
  }
  return result.error;
}

}  // namespace

int run_dialogue(std::istream& in, std::ostream& out, Terminal& terminal) {
  float r = 0.0f;
  float l = 0.0f;
  float b = 0.0f;
  int a = 0;
  for (;;) {
    out << "Sensor Positioning for Rectangle Rooms\n" << separator_line;
    const Entry entry = ask_values(in, out, r, l, b);
    if (entry == Entry::end_of_input) {
      break;
    }
    if (entry == Entry::not_a_number) {
      refuse(out, terminal, "Values should be numbers.");
      continue;
    }
    out << separator_line;

    if (r < 0.0f || l < 0.0f || b < 0.0f) {
      refuse(out, terminal, "Values should not be negative.");
      continue;
    }
    if (r == 0.0f) {
      refuse(out, terminal, "Range should be greater than zero.");
      continue;
    }
    if (b > l) {
      std::swap(l, b);
      out << "!!!Take note that length is the longer side!!!\n"
          << "Length has been set to " << l << " and breadth has been set to " << b << '\n'
          << separator_line;
    }
    if (const LayoutError error = report_layout(out, r, l, b); error != LayoutError::none) {
      refuse(out, terminal, refusal_message(error));
      continue;
    }
    out << separator_line;

    if (ask(in, out, "To run programme again, input 1: ", a) != Entry::value || a != 1) {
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
