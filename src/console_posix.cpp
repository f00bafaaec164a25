#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "console.h"

namespace sensor_grid::console {

bool input_is_console() { return isatty(STDIN_FILENO) == 1; }

bool output_is_console() { return isatty(STDOUT_FILENO) == 1; }

void clear(std::ostream& out) {
  out << "\x1b[H\x1b[2J";
  out.flush();
}

// Reads one byte with line editing, echo and the signal keys off, so that Ctrl-C arrives as
// a key rather than ending the process with the terminal left raw.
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

}  // namespace sensor_grid::console
