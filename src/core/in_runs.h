#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#include "core/thread_budget.h"

namespace sensor_grid {

// Calls `run(first, last)` on consecutive runs that together make [0, count) (at most one a
// core, up to eight, and one when count is below `least_each` twice), and returns the runs'
// results in order, so that combining them in that order gives what one run over everything
// would. The runs are shared by the calling thread and as many more as the thread budget
// grants at the start; with none granted, or none that can be started, the calling thread
// makes them all. The runs, and so the results, are the same however many threads make them.
template <typename Result, typename Run>
std::vector<Result> in_runs(std::size_t count, std::size_t least_each, Run run) {
  const std::size_t cores = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
  const std::size_t runs =
      std::clamp<std::size_t>(count / std::max<std::size_t>(least_each, 1), 1, cores);
  std::vector<Result> results(runs);
  std::vector<std::exception_ptr> failures(runs);
  std::atomic<std::size_t> next{0};
  const auto make_runs = [&] {
    for (std::size_t k = next++; k < runs; k = next++) {
      try {
        results[k] = run(count * k / runs, count * (k + 1) / runs);
      } catch (...) {
        failures[k] = std::current_exception();
      }
    }
  };
  BorrowedThreads helpers(runs - 1);
  std::vector<std::thread> threads;
  while (threads.size() < helpers.count()) {
    try {
      threads.emplace_back(make_runs);
    } catch (const std::system_error&) {
      while (threads.size() < helpers.count()) helpers.return_one();
    }
  }
  make_runs();
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  return results;
}

}  // namespace sensor_grid
