#include "core/thread_budget.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace sensor_grid {
namespace {

struct Budget {
  std::mutex mutex;
  std::condition_variable freed;
  unsigned limit = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  // Threads that may start work beside those working now.
  std::size_t free = limit - 1;
};

Budget& budget() {
  static Budget shared;
  return shared;
}

}  // namespace

unsigned ThreadBudget::limit(unsigned threads) {
  Budget& b = budget();
  const std::lock_guard lock(b.mutex);
  const unsigned before = b.limit;
  b.limit = std::max(threads, 1u);
  b.free = b.limit - 1;
  return before;
}

std::size_t ThreadBudget::take(std::size_t wanted) {
  Budget& b = budget();
  const std::lock_guard lock(b.mutex);
  const std::size_t taken = std::min(wanted, b.free);
  b.free -= taken;
  return taken;
}

void ThreadBudget::take_one() {
  Budget& b = budget();
  std::unique_lock lock(b.mutex);
  b.freed.wait(lock, [&b] { return b.free > 0; });
  --b.free;
}

void ThreadBudget::give_back(std::size_t threads) {
  if (threads == 0) return;
  Budget& b = budget();
  {
    const std::lock_guard lock(b.mutex);
    b.free += threads;
  }
  b.freed.notify_all();
}

}  // namespace sensor_grid
