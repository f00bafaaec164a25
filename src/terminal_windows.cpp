#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "terminal.h"

namespace sensor_grid {
namespace {

bool is_console(DWORD which) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

// Blanks the console's whole buffer and puts the cursor home, as CLS does.
void clear_console() {
  const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(console, &info) == 0) {
    return;
  }
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  const COORD home{0, 0};
  DWORD written = 0;
  FillConsoleOutputCharacterW(console, L' ', cells, home, &written);
  FillConsoleOutputAttribute(console, info.wAttributes, cells, home, &written);
  SetConsoleCursorPosition(console, home);
}

bool is_modifier(WORD key) {
  switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
      return true;
    default:
      return false;
  }
}

// Waits for one key press, without echo and without Enter. Ctrl-C counts as a key, as the
// console delivers it as input meanwhile; the console's modes are restored afterwards.
void wait_for_key() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD saved = 0;
  if (GetConsoleMode(input, &saved) == 0) {
    return;
  }
  SetConsoleMode(input, saved & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT |
                                                    ENABLE_ECHO_INPUT));
  for (;;) {
    INPUT_RECORD record;
    DWORD count = 0;
    if (ReadConsoleInputW(input, &record, 1, &count) == 0 || count == 0) {
      break;
    }
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    if (record.EventType == KEY_EVENT && key.bKeyDown != 0 && !is_modifier(key.wVirtualKeyCode)) {
      break;
    }
  }
  SetConsoleMode(input, saved);
}

}  // namespace

ConsoleTerminal::ConsoleTerminal()
    : input_is_terminal_(is_console(STD_INPUT_HANDLE)),
      output_is_terminal_(is_console(STD_OUTPUT_HANDLE)) {}

void ConsoleTerminal::clear_screen(std::ostream& out) {
  if (output_is_terminal_) {
    out.flush();
    clear_console();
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
