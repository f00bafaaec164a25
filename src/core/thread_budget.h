#pragma once

#include <cstddef>

namespace sensor_grid {

// The threads that may work at once, shared by everything in the program that starts threads:
// the workers that plan the rooms of a floor and the runs that share out the work of one room.
// The thread that calls into the program holds one of them from the start.
class ThreadBudget {
 public:
  // Makes `threads` (at least 1) the most that work at once, the calling thread counted, and
  // returns the limit before; by default one a core, up to eight. Call it while no thread of
  // the budget is taken.
  static unsigned limit(unsigned threads);
  // Takes up to `wanted` threads beside the caller's own, without waiting; returns how many.
  static std::size_t take(std::size_t wanted);
  // Waits until a thread may work, and takes it.
  static void take_one();
  static void give_back(std::size_t threads);
};

// The budget limited to `threads` while it stands.
class LimitedThreads {
 public:
  explicit LimitedThreads(unsigned threads) : before_(ThreadBudget::limit(threads)) {}
  ~LimitedThreads() { ThreadBudget::limit(before_); }
  LimitedThreads(const LimitedThreads&) = delete;
  LimitedThreads& operator=(const LimitedThreads&) = delete;

 private:
  unsigned before_;
};

// Threads taken from the budget, given back when it goes.
class BorrowedThreads {
 public:
  explicit BorrowedThreads(std::size_t wanted) : count_(ThreadBudget::take(wanted)) {}
  ~BorrowedThreads() { ThreadBudget::give_back(count_); }
  BorrowedThreads(const BorrowedThreads&) = delete;
  BorrowedThreads& operator=(const BorrowedThreads&) = delete;
  std::size_t count() const { return count_; }
  // Gives one back before the end: a thread that could not be started.
  void return_one() {
    ThreadBudget::give_back(1);
    --count_;
  }

 private:
  std::size_t count_;
};

}  // namespace sensor_grid
