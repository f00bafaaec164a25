#include "app/app.h"

#include <csignal>
#include <iostream>

#include "app/command_line.h"
#include "app/dialogue.h"
#include "console/console.h"
#include "console/terminal.h"

namespace sensor_grid {

int run(int argc, const char* const* argv) {
#ifndef _WIN32
  // The standard streams with buffers of their own rather than the C library's: a large block
  // then goes out in one system call with what was held before it, not in two.
  std::ios::sync_with_stdio(false);
#endif
#ifdef SIGPIPE
  // A reader that goes away is a write error to report, not a reason to die unannounced.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  console::widen_output_pipe();
  if (argc > 1) {
    return run_command_line(argc, argv, std::cout, std::cerr,
                            {.err_is_terminal = console::error_is_console(), .in = &std::cin});
  }
  ConsoleTerminal terminal;
  return run_dialogue(std::cin, std::cout, std::cerr, terminal);
}

}  // namespace sensor_grid
