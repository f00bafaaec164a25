// Drives the real program on a pseudo-terminal, as a person at a console would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

namespace {

using namespace std::chrono_literals;

class TerminalSession {
 public:
  TerminalSession() {
    pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      execl(SENSOR_GRID_EXE, SENSOR_GRID_EXE, static_cast<char*>(nullptr));
      _exit(127);
    }
    // The parent keeps the terminal's other side open to look at its settings.
    if (master_ >= 0) {
      follower_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    }
  }
  ~TerminalSession() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (follower_ >= 0) close(follower_);
    if (master_ >= 0) close(master_);
  }
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  bool started() const { return pid_ > 0 && follower_ >= 0; }

  void type(std::string_view keys) const {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Reads the screen until `text` has appeared; false if it does not within 10 seconds.
  bool wait_for(std::string_view text) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (screen_.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      read_some(100);
    }
    return true;
  }

  // Waits until the program has turned off line editing, as it does while waiting for a key.
  bool wait_for_raw_mode() const {
    for (int tries = 0; tries < 1000; ++tries) {
      if ((settings().c_lflag & ICANON) == 0) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  bool running() {
    if (exited_) return false;
    const pid_t done = waitpid(pid_, &status_, WNOHANG);
    exited_ = done == pid_;
    return !exited_;
  }

  // Waits for the program to end; returns its wait status, or -1 after 10 seconds.
  int wait_exit() {
    for (int tries = 0; tries < 1000 && running(); ++tries) {
      read_some(10);
    }
    if (!exited_) return -1;
    while (read_some(0)) {
    }
    return status_;
  }

  termios settings() const {
    termios t{};
    tcgetattr(follower_, &t);
    return t;
  }

  const std::string& screen() const { return screen_; }

 private:
  // Appends what the program wrote; false if nothing arrived within `timeout_ms`.
  bool read_some(int timeout_ms) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0 || (p.revents & POLLIN) == 0) return false;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    screen_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  int follower_ = -1;
  int status_ = 0;
  bool exited_ = false;
  std::string screen_;
};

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
