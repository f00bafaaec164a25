#pragma once

// The real program, SENSOR_GRID_EXE, started on a pseudo-terminal of its own and driven as a
// person at a console would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>

namespace sensor_grid::testing {

using namespace std::chrono_literals;

// Polls `condition`; false if it does not hold within 10 seconds.
template <typename Condition>
bool eventually(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

inline void expect_same_settings(const termios& actual, const termios& expected) {
  EXPECT_EQ(actual.c_iflag, expected.c_iflag);
  EXPECT_EQ(actual.c_oflag, expected.c_oflag);
  EXPECT_EQ(actual.c_cflag, expected.c_cflag);
  EXPECT_EQ(actual.c_lflag, expected.c_lflag);
  for (std::size_t i = 0; i < NCCS; ++i) {
    EXPECT_EQ(actual.c_cc[i], expected.c_cc[i]) << "c_cc[" << i << "]";
  }
}

// How the program is started on its new terminal.
struct Start {
  // As a shell with job control runs it, a foreground job in a process group of its own;
  // otherwise as the terminal's session leader, a process group whose stops the system discards.
  bool as_job = true;
  // A signal ignored from the start, as nohup ignores SIGHUP; 0 for none.
  int ignored_signal = 0;
};

// Gives every signal its default action and lets it through, whatever this test run inherited
// (a background job ignores SIGINT, nohup SIGHUP), as a shell does for its jobs; and writes no
// core file for the signals that would.
inline void reset_signals() {
  for (int number = 1; number < NSIG; ++number) {
    std::signal(number, SIG_DFL);
  }
  sigset_t none{};
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
}

[[noreturn]] inline void run_program(int ignored_signal) {
  if (ignored_signal != 0) std::signal(ignored_signal, SIG_IGN);
  execl(SENSOR_GRID_EXE, SENSOR_GRID_EXE, static_cast<char*>(nullptr));
  _exit(127);
}

// Stands in for a shell with job control on the new terminal: runs the program as the
// foreground job and ends the way the program ended.
[[noreturn]] inline void run_as_job(int ignored_signal) {
  sigset_t hand_over{};
  sigemptyset(&hand_over);
  sigaddset(&hand_over, SIGTTOU);
  sigprocmask(SIG_BLOCK, &hand_over, nullptr);
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    tcsetpgrp(STDIN_FILENO, getpid());
    sigprocmask(SIG_UNBLOCK, &hand_over, nullptr);
    run_program(ignored_signal);
  }
  setpgid(job, job);
  tcsetpgrp(STDIN_FILENO, job);
  int status = 0;
  while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    sigprocmask(SIG_UNBLOCK, &hand_over, nullptr);
    raise(WTERMSIG(status));
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}

class TerminalSession {
 public:
  explicit TerminalSession(Start start = {}) {
    pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      reset_signals();
      if (start.as_job) run_as_job(start.ignored_signal);
      run_program(start.ignored_signal);
    }
    // The parent keeps the terminal's other side open to look at its settings.
    if (master_ >= 0) {
      follower_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    }
  }
  ~TerminalSession() {
    if (pid_ > 0 && !exited_) {
      const pid_t program = tcgetpgrp(master_);
      if (program > 0 && program != pid_) kill(program, SIGKILL);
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

  // Answers the dialogue's questions for one room and asks to stop; true once the program
  // waits for a key with the terminal raw.
  bool reach_the_pause() {
    type("3 10 6\n");
    if (!wait_for("To run programme again, input 1: ")) return false;
    type("2\n");
    return wait_for("\r\nPress any key to continue . . . ") && wait_for_raw_mode();
  }

  // Sends `signal_number` to the program, as kill does.
  void send(int signal_number) const {
    const pid_t program = tcgetpgrp(master_);
    ASSERT_GT(program, 0);
    ASSERT_EQ(kill(program, signal_number), 0);
  }

  // Whether the program's process is stopped.
  bool stopped() const { return process_state() == 'T'; }

  // Whether the program sleeps with no signal pending, as in a read with nothing to read.
  bool idle() const {
    if (process_state() != 'S') return false;
    std::ifstream status("/proc/" + std::to_string(tcgetpgrp(master_)) + "/status");
    const std::string text(std::istreambuf_iterator<char>(status), {});
    return text.find("\nSigPnd:\t0000000000000000\n") != std::string::npos &&
           text.find("\nShdPnd:\t0000000000000000\n") != std::string::npos;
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

  // Changes the terminal's settings, as a shell does while the program is stopped.
  void set_settings(const termios& t) const { ASSERT_EQ(tcsetattr(follower_, TCSANOW, &t), 0); }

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

  // The state letter of the program's process in /proc: 'S' asleep, 'T' stopped.
  char process_state() const {
    std::ifstream stat("/proc/" + std::to_string(tcgetpgrp(master_)) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t name_end = line.rfind(')');
    return name_end != std::string::npos && line.size() > name_end + 2 ? line[name_end + 2] : '?';
  }

  pid_t pid_ = -1;
  int master_ = -1;
  int follower_ = -1;
  int status_ = 0;
  bool exited_ = false;
  std::string screen_;
};

}  // namespace sensor_grid::testing
