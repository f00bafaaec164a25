// The threads that work at once: the runs of a room share the budget with the workers of a
// floor, and the results are the same however many threads make them.
#include "core/thread_budget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/in_runs.h"

namespace sensor_grid {
namespace {

// Counts the runs working at once, and the most seen.
struct Busy {
  std::atomic<int> now{0};
  std::atomic<int> most{0};

  std::size_t sum(std::size_t first, std::size_t last) {
    const int working = ++now;
    for (int seen = most; working > seen && !most.compare_exchange_weak(seen, working);) {
    }
    // Long enough for every thread granted to start a run of its own.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    --now;
    std::size_t total = 0;
    for (std::size_t k = first; k < last; ++k) total += k;
    return total;
  }
};

class ThreadBudgetTest : public ::testing::Test {
 protected:
  const unsigned before_ = ThreadBudget::limit(1);
  ~ThreadBudgetTest() override { ThreadBudget::limit(before_); }
};

TEST_F(ThreadBudgetTest, RunsKeepToTheBudget) {
  const unsigned cores = std::thread::hardware_concurrency();
  const struct {
    unsigned limit;
    std::size_t held;  // threads taken elsewhere, as by the other workers of a floor
    int most;
  } cases[] = {
      {1, 0, 1},  // the calling thread alone
      {2, 0, 2},
      {3, 1, 2},  // one thread held by another worker
      {3, 2, 1},  // every thread held: the caller makes every run
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.limit << " threads, " << c.held << " held");
    ThreadBudget::limit(c.limit);
    ASSERT_EQ(ThreadBudget::take(c.held), c.held);
    Busy busy;
    const std::vector<std::size_t> sums =
        in_runs<std::size_t>(8000, 1, [&](std::size_t a, std::size_t b) { return busy.sum(a, b); });
    ThreadBudget::give_back(c.held);
    // However many threads make them, the runs and their order are the same.
    EXPECT_EQ(sums.size(), std::clamp(cores, 1u, 8u));
    EXPECT_EQ(std::accumulate(sums.begin(), sums.end(), std::size_t{0}), 8000u * 7999u / 2u);
    EXPECT_EQ(sums.front(), (8000 / sums.size()) * (8000 / sums.size() - 1) / 2);
    EXPECT_LE(busy.most, c.most);
    if (cores >= static_cast<unsigned>(c.most)) {
      EXPECT_EQ(busy.most, c.most);
    }
    // Every thread taken is given back.
    EXPECT_EQ(ThreadBudget::take(c.limit), c.limit - 1);
    ThreadBudget::give_back(c.limit - 1);
  }
}

TEST_F(ThreadBudgetTest, AFailedRunIsThrownOnceEveryThreadHasStopped) {
  ThreadBudget::limit(4);
  std::atomic<int> made{0};
  const auto failing = [&](std::size_t first, std::size_t) -> int {
    ++made;
    if (first == 0) throw std::runtime_error("first run");
    return 1;
  };
  EXPECT_THROW(in_runs<int>(4000, 1, failing), std::runtime_error);
  EXPECT_EQ(made, static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)));
  EXPECT_EQ(ThreadBudget::take(8), 3u);
  ThreadBudget::give_back(3);
}

TEST_F(ThreadBudgetTest, AWorkerWaitsForAThreadGivenBack) {
  ThreadBudget::limit(2);
  ThreadBudget::take_one();
  std::atomic<bool> started{false};
  std::thread waiting([&] {
    ThreadBudget::take_one();
    started = true;
    ThreadBudget::give_back(1);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(started);
  ThreadBudget::give_back(1);
  waiting.join();
  EXPECT_TRUE(started);
}

}  // namespace
}  // namespace sensor_grid
