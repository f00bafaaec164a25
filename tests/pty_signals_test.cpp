// Drives the real program on a pseudo-terminal: signals and stops while it waits for a key, and
// the terminal's settings it leaves behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "support/terminal_session.h"

namespace {

using namespace std::chrono_literals;
using namespace sensor_grid::testing;

// One key ends the waiting program normally, with only the line break written after it and the
// terminal's settings back to `before`.
void expect_one_key_ends_it(TerminalSession& session, const termios& before) {
  const std::size_t seen = session.screen().size();
  session.type("x");
  const int status = session.wait_exit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(session.screen().substr(seen), "\r\n");
  expect_same_settings(session.settings(), before);
}

// A signal sent to the program while it waits for a key ends it as the signal would, with the
// terminal's settings back to what they were before the pause.
TEST(OnATerminal, SignalDuringThePauseRestoresTheTerminalBeforeEnding) {
  struct Case {
    const char* name;
    int signal_number;
  };
  const Case cases[] = {
      // The terminal's window was closed, or the connection to it dropped.
      {"SIGHUP", SIGHUP},
      // kill's default.
      {"SIGTERM", SIGTERM},
      // kill -INT from elsewhere, unlike Ctrl-C typed at the keyboard, is not a key.
      {"SIGINT", SIGINT},
      // kill -QUIT, unlike Ctrl-\ typed at the keyboard; it would dump core.
      {"SIGQUIT", SIGQUIT},
      // Left for programs to give a meaning; this one gives them none.
      {"SIGUSR1", SIGUSR1},
      {"SIGUSR2", SIGUSR2},
      // Timers that run out: real time, time in the process, and both for profiling.
      {"SIGALRM", SIGALRM},
      {"SIGVTALRM", SIGVTALRM},
      {"SIGPROF", SIGPROF},
      // Limits that ulimit -t and ulimit -f set.
      {"SIGXCPU", SIGXCPU},
      {"SIGXFSZ", SIGXFSZ},
      // Faults, here sent by kill: a bad system call, a breakpoint, abort(), a bad address, a
      // division by zero, a bad instruction, a bad memory reference.
      {"SIGSYS", SIGSYS},
      {"SIGTRAP", SIGTRAP},
      {"SIGABRT", SIGABRT},
      {"SIGBUS", SIGBUS},
      {"SIGFPE", SIGFPE},
      {"SIGILL", SIGILL},
      {"SIGSEGV", SIGSEGV},
      // Input or output possible (SIGPOLL is the same signal), power failing, a coprocessor's
      // stack fault: old signals that still end a process that does not handle them.
      {"SIGIO", SIGIO},
      {"SIGPWR", SIGPWR},
      {"SIGSTKFLT", SIGSTKFLT},
      // The real-time signals, first, second and last, which end a process by default.
      {"SIGRTMIN", SIGRTMIN},
      {"SIGRTMIN+1", SIGRTMIN + 1},
      {"SIGRTMAX", SIGRTMAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalSession session;
    ASSERT_TRUE(session.started());
    const termios before = session.settings();
    ASSERT_TRUE(session.reach_the_pause()) << session.screen();

    session.send(c.signal_number);
    const int status = session.wait_exit();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), c.signal_number);
    expect_same_settings(session.settings(), before);
  }
}

// Stopped from outside while it waits for a key, the program leaves the terminal in line mode
// to the shell; continued, it makes it raw again and one key still ends it.
TEST(OnATerminal, StopDuringThePauseRestoresTheTerminalUntilContinued) {
  struct Case {
    const char* name;
    int signal_number;
  };
  const Case cases[] = {
      // kill -TSTP: Ctrl-Z typed at the keyboard is a key.
      {"SIGTSTP", SIGTSTP},
      // What the terminal sends a background job that reads or changes it, here sent by kill.
      {"SIGTTIN", SIGTTIN},
      {"SIGTTOU", SIGTTOU},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalSession session;
    ASSERT_TRUE(session.started());
    const termios before = session.settings();
    ASSERT_TRUE(session.reach_the_pause()) << session.screen();

    session.send(c.signal_number);
    ASSERT_TRUE(eventually([&] { return session.stopped(); }));
    expect_same_settings(session.settings(), before);

    session.send(SIGCONT);
    ASSERT_TRUE(session.wait_for_raw_mode());
    EXPECT_EQ(session.settings().c_lflag & ECHO, 0u);
    expect_one_key_ends_it(session, before);
  }
}

// A signal ignored from the start stays ignored during the pause: the key typed after it ends
// the program normally.
TEST(OnATerminal, SignalIgnoredFromTheStartStaysIgnoredDuringThePause) {
  struct Case {
    const char* name;
    int signal_number;
  };
  const Case cases[] = {
      // As under nohup.
      {"SIGHUP", SIGHUP},
      // As for a command run in the background by a shell without job control.
      {"SIGQUIT", SIGQUIT},
      // As by a launcher that uses the signal for itself.
      {"SIGUSR1", SIGUSR1},
      // As by a program that ignores a real-time signal and then starts this one.
      {"SIGRTMIN", SIGRTMIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalSession session({.ignored_signal = c.signal_number});
    ASSERT_TRUE(session.started());
    const termios before = session.settings();
    ASSERT_TRUE(session.reach_the_pause()) << session.screen();

    session.send(c.signal_number);
    ASSERT_TRUE(eventually([&] { return session.idle(); }));
    expect_one_key_ends_it(session, before);
  }
}

// A signal whose default action is to do nothing, or that the program ignores, leaves it waiting
// for a key with the terminal raw.
TEST(OnATerminal, SignalIgnoredByDefaultLeavesThePauseWaiting) {
  struct Case {
    const char* name;
    int signal_number;
  };
  const Case cases[] = {
      // A write to a pipe that nobody reads is an error the program reports, not a signal.
      {"SIGPIPE", SIGPIPE},
      // The terminal's window was resized.
      {"SIGWINCH", SIGWINCH},
      // A child process ended; the program has none, but kill can say so.
      {"SIGCHLD", SIGCHLD},
      // Urgent data on a socket.
      {"SIGURG", SIGURG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalSession session;
    ASSERT_TRUE(session.started());
    const termios before = session.settings();
    ASSERT_TRUE(session.reach_the_pause()) << session.screen();

    session.send(c.signal_number);
    ASSERT_TRUE(eventually([&] { return session.idle(); }));
    EXPECT_EQ(session.settings().c_lflag & (ICANON | ECHO), 0u);
    expect_one_key_ends_it(session, before);
  }
}

// Stopped where it cannot restore the terminal first (kill -STOP) and given line mode back by
// the shell, the program makes the terminal raw again when continued.
TEST(OnATerminal, ContinuedAfterAnUncatchableStopThePauseIsRawAgain) {
  TerminalSession session;
  ASSERT_TRUE(session.started());
  const termios before = session.settings();
  ASSERT_TRUE(session.reach_the_pause()) << session.screen();

  session.send(SIGSTOP);
  ASSERT_TRUE(eventually([&] { return session.stopped(); }));
  session.set_settings(before);
  session.send(SIGCONT);
  ASSERT_TRUE(session.wait_for_raw_mode());
  expect_one_key_ends_it(session, before);
}

// Run as the terminal's session leader (tmux new-window sensor-grid), the program is not
// stopped by SIGTSTP, so no SIGCONT follows: it goes back to waiting with the terminal raw.
TEST(OnATerminal, StopThatTheSystemDiscardsLeavesThePauseRaw) {
  TerminalSession session({.as_job = false});
  ASSERT_TRUE(session.started());
  const termios before = session.settings();
  ASSERT_TRUE(session.reach_the_pause()) << session.screen();

  session.send(SIGTSTP);
  ASSERT_TRUE(eventually([&] { return session.idle(); }));
  EXPECT_EQ(session.settings().c_lflag & (ICANON | ECHO), 0u);
  expect_one_key_ends_it(session, before);
}

}  // namespace
