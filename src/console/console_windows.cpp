#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "console/console.h"

namespace sensor_grid::console {
namespace {

bool is_console(DWORD which) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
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

}  // namespace

bool input_is_console() { return is_console(STD_INPUT_HANDLE); }

bool output_is_console() { return is_console(STD_OUTPUT_HANDLE); }

bool error_is_console() { return is_console(STD_ERROR_HANDLE); }

// Windows pipes keep the size their creator gave them.
void widen_output_pipe() {}

// Blanks the console's whole buffer and puts the cursor home, as CLS does.
void clear(std::ostream&) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(output, &info) == 0) {
    return;
  }
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  const COORD home{0, 0};
  DWORD written = 0;
  FillConsoleOutputCharacterW(output, L' ', cells, home, &written);
  FillConsoleOutputAttribute(output, info.wAttributes, cells, home, &written);
  SetConsoleCursorPosition(output, home);
}

// Reads console input events with line editing, echo and Ctrl-C processing off, so that
// Ctrl-C arrives as a key; a modifier key alone does not count.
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

}  // namespace sensor_grid::console
