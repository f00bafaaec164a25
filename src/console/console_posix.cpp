#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>

#include "console/console.h"

namespace sensor_grid::console {
namespace {

// The terminal's settings before and during the pause, kept where signal handlers may read them.
termios saved_settings{};
termios raw_settings{};
// Nonzero until the key has been read: a continued process goes raw again only while this holds.
volatile sig_atomic_t waiting_for_key = 0;

using Handler = void (*)(int);

void on_ending_signal(int signal);
void on_stopping_signal(int signal);
void on_continue(int signal);

// The signals other than SIGKILL and the real-time ones whose default action ends the process.
constexpr int ending_signals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// Returns each signal's handler during the pause, by signal number: for every signal that
// would otherwise end or stop the process with the terminal raw, and SIGCONT; null for the
// rest, which cannot be caught or do nothing by default.
std::array<Handler, NSIG> pause_handlers() {
  std::array<Handler, NSIG> handlers{};
  for (const int signal : ending_signals) {
    handlers[static_cast<std::size_t>(signal)] = on_ending_signal;
  }
#ifdef SIGRTMIN
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
    handlers[static_cast<std::size_t>(signal)] = on_ending_signal;
  }
#endif
  for (const int signal : {SIGTSTP, SIGTTIN, SIGTTOU}) {
    handlers[static_cast<std::size_t>(signal)] = on_stopping_signal;
  }
  handlers[static_cast<std::size_t>(SIGCONT)] = on_continue;
  return handlers;
}

// The signals that have a handler during the pause, held off while any of the handlers runs.
sigset_t pause_signals{};

// Puts `settings` on the terminal while this process's group has it; another job's settings are
// not ours to change.
void apply_in_foreground(const termios& settings) {
  if (tcgetpgrp(STDIN_FILENO) == getpgrp()) {
    tcsetattr(STDIN_FILENO, TCSANOW, &settings);
  }
}

// Handles `signal` with `handler`, which runs with all of the pause's signals held off.
void handle(int signal, Handler handler) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = pause_signals;
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

// Called from the handler of `signal`: acts on it as if there were no handler, so that the
// process ends or stops here. Returns when a stopped process is continued.
void act_by_default(int signal) {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal, &default_action, nullptr);
  raise(signal);
  sigset_t just_this{};
  sigemptyset(&just_this);
  sigaddset(&just_this, signal);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
}

void on_ending_signal(int signal) {
  apply_in_foreground(saved_settings);
  act_by_default(signal);
}

void on_stopping_signal(int signal) {
  const int saved_errno = errno;
  apply_in_foreground(saved_settings);
  act_by_default(signal);
  handle(signal, on_stopping_signal);
  // Continued, or never stopped: the system discards stops sent to an orphaned process group.
  if (waiting_for_key != 0) {
    apply_in_foreground(raw_settings);
  }
  errno = saved_errno;
}

void on_continue(int) {
  const int saved_errno = errno;
  if (waiting_for_key != 0) {
    apply_in_foreground(raw_settings);
  }
  errno = saved_errno;
}

}  // namespace

bool input_is_console() { return isatty(STDIN_FILENO) == 1; }

bool output_is_console() { return isatty(STDOUT_FILENO) == 1; }

bool error_is_console() { return isatty(STDERR_FILENO) == 1; }

void widen_output_pipe() {
#ifdef F_SETPIPE_SZ
  constexpr int wide = 1 << 20;
  struct stat status {};
  if (fstat(STDOUT_FILENO, &status) != 0 || !S_ISFIFO(status.st_mode)) return;
  if (fcntl(STDOUT_FILENO, F_GETPIPE_SZ) >= wide) return;
  const int saved_errno = errno;
  fcntl(STDOUT_FILENO, F_SETPIPE_SZ, wide);
  errno = saved_errno;
#endif
}

void clear(std::ostream& out) {
  out << "\x1b[H\x1b[2J";
  out.flush();
}

// Reads one byte with line editing, echo and the signal keys off, so that Ctrl-C arrives as
// a key rather than ending the process with the terminal left raw. Until the terminal is
// restored, a signal that ends or stops the process restores it first, and SIGCONT makes it
// raw again; a signal ignored before the pause stays ignored.
void wait_for_key() {
  if (tcgetattr(STDIN_FILENO, &saved_settings) != 0) {
    return;
  }
  raw_settings = saved_settings;
  raw_settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  raw_settings.c_cc[VMIN] = 1;
  raw_settings.c_cc[VTIME] = 0;

  const std::array<Handler, NSIG> handlers = pause_handlers();
  sigemptyset(&pause_signals);
  for (int signal = 1; signal < NSIG; ++signal) {
    if (handlers[static_cast<std::size_t>(signal)] != nullptr) {
      sigaddset(&pause_signals, signal);
    }
  }
  std::array<struct sigaction, NSIG> previous{};
  for (int signal = 1; signal < NSIG; ++signal) {
    const auto i = static_cast<std::size_t>(signal);
    if (handlers[i] != nullptr) {
      sigaction(signal, nullptr, &previous[i]);
      if (previous[i].sa_handler != SIG_IGN) {
        handle(signal, handlers[i]);
      }
    }
  }

  waiting_for_key = 1;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw_settings) == 0) {
    char key = 0;
    while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
    }
  }
  // A process stopped from here on is continued in line mode; one ended from here on still
  // has the settings restored by its handler.
  waiting_for_key = 0;
  // Flushing drops the rest of a multi-byte key such as an arrow.
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_settings);

  for (int signal = 1; signal < NSIG; ++signal) {
    const auto i = static_cast<std::size_t>(signal);
    if (handlers[i] != nullptr) {
      sigaction(signal, &previous[i], nullptr);
    }
  }
}

}  // namespace sensor_grid::console
