#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace sensor_grid {

// Calls `run(first, last)` on consecutive runs that together make [0, count), each on a thread
// of its own (at most one a core, and one when count is below `least_each` twice), and returns
// the runs' results in order, so that combining them in that order gives what one run over
// everything would. When no thread can be started, the runs are made one after the other here.
template <typename Result, typename Run>
std::vector<Result> in_runs(std::size_t count, std::size_t least_each, Run run) {
  const std::size_t cores = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
  const std::size_t runs =
      std::clamp<std::size_t>(count / std::max<std::size_t>(least_each, 1), 1, cores);
  std::vector<Result> results(runs);
  const auto bounds = [&](std::size_t k) { return count * k / runs; };
  std::vector<std::thread> threads;
  std::vector<std::exception_ptr> failures(runs);
  std::size_t started = 1;
  for (; started < runs; ++started) {
    try {
      threads.emplace_back([&, started] {
        try {
          results[started] = run(bounds(started), bounds(started + 1));
        } catch (...) {
          failures[started] = std::current_exception();
        }
      });
    } catch (const std::system_error&) {
      break;
    }
  }
  try {
    results[0] = run(bounds(0), bounds(1));
  } catch (...) {
    failures[0] = std::current_exception();
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t k = started; k < runs; ++k) results[k] = run(bounds(k), bounds(k + 1));
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  return results;
}

}  // namespace sensor_grid
