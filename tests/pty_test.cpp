// Drives the real program on a pseudo-terminal, as a person at a console would: the screen
// cleared on a refusal, and the pause for one key.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/terminal_session.h"

namespace {

using namespace std::chrono_literals;
using namespace sensor_grid::testing;

TEST(OnATerminal, RefusalClearsTheScreen) {
  TerminalSession session;
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for("Input range of sensor (radius): "));
  session.type("-1 1 1\n");
  ASSERT_TRUE(
      session.wait_for("\x1b[H\x1b[2JValues should not be negative.\r\n\r\n"
                       "Sensor Positioning for Rectangle Rooms\r\n"))
      << session.screen();
}

TEST(OnATerminal, PauseWaitsForOneKeyAndRestoresTheTerminal) {
  TerminalSession session;
  ASSERT_TRUE(session.started());
  const termios before = session.settings();
  session.type("20 10 6\n");
  ASSERT_TRUE(session.wait_for("To run programme again, input 1: "));
  session.type("2\n");
  ASSERT_TRUE(session.wait_for("\r\nPress any key to continue . . . ")) << session.screen();
  ASSERT_TRUE(session.wait_for_raw_mode());
  EXPECT_EQ(session.settings().c_lflag & ECHO, 0u);
  std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(session.running());

  // Ctrl-C is taken as the key: the program ends normally and restores the terminal.
  const std::size_t seen = session.screen().size();
  session.type("\x03");
  const int status = session.wait_exit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(session.screen().substr(seen), "\r\n");
  const termios after = session.settings();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
}

}  // namespace
