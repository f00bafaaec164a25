#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "terminal.h"

namespace sensor_grid {
namespace {

// Reads one byte from the terminal without echo and without waiting for Enter. Ctrl-C and
// the other signal keys count as keys, so the terminal's settings are always restored.
void wait_for_key() {
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) {
    return;
  }
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) {
    char key = 0;
    while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
    }
  }
  // Flushing drops the rest of a multi-byte key such as an arrow.
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
}

}  // namespace

ConsoleTerminal::ConsoleTerminal()
    : input_is_terminal_(isatty(STDIN_FILENO) == 1),
      output_is_terminal_(isatty(STDOUT_FILENO) == 1) {}

void ConsoleTerminal::clear_screen(std::ostream& out) {
  if (output_is_terminal_) {
    out << "\x1b[H\x1b[2J";
    out.flush();
  }
}

void ConsoleTerminal::pause(std::ostream& out) {
  if (!input_is_terminal_ || !output_is_terminal_) {
    return;
  }
  out << "Press any key to continue . . . ";
  out.flush();
  wait_for_key();
  out << '\n';
  out.flush();
}

}  // namespace sensor_grid
