#include "plan/building.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "core/thread_budget.h"

namespace sensor_grid {
namespace {

// The most rooms handed to a worker at once, when they are planned fast.
constexpr std::size_t max_batch = 64;

// Rooms of the window, read in order and planned together by one worker: one room while rooms
// take long, more while they take microseconds, so that handing them between threads costs
// little beside planning them.
struct Slot {
  std::vector<BuildingRoom> rooms;
  std::vector<BuildingAnswer> answers;
  bool done = false;
  double seconds = 0.0;
};

// The rooms in flight and the workers that plan them.
class BuildingPool {
 public:
  BuildingPool(unsigned jobs, std::size_t window, std::size_t largest_batch)
      : window_(window), largest_batch_(largest_batch) {
    workers_.reserve(jobs);
    for (unsigned k = 0; k < jobs; ++k) workers_.emplace_back([this] { work(); });
  }
  ~BuildingPool() { stop(); }
  BuildingPool(const BuildingPool&) = delete;
  BuildingPool& operator=(const BuildingPool&) = delete;

  void run(const BuildingSource& source, const BuildingSink& sink) {
    bool more = true;
    std::size_t batch = 1;
    for (;;) {
      // Reads until the window is full, outside the lock, so that the workers go on.
      while (more && held() + batch <= window_) {
        Slot slot;
        while (slot.rooms.size() < batch) {
          BuildingRoom room;
          more = source(room);
          if (!more) break;
          slot.rooms.push_back(std::move(room));
        }
        if (slot.rooms.empty()) break;
        const std::lock_guard lock(mutex_);
        held_ += slot.rooms.size();
        slots_.push_back(std::move(slot));
        // A worker that is busy takes the rooms when it is done; only an idle one is woken.
        if (idle_ > 0) work_ready_.notify_one();
      }
      std::unique_lock lock(mutex_);
      if (slots_.empty()) break;
      const auto ready = [this] { return slots_.front().done || failure_; };
      if (!ready()) {
        // While it waits, this thread's share of the budget is the workers'.
        lock.unlock();
        ThreadBudget::give_back(1);
        lock.lock();
        answer_ready_.wait(lock, ready);
        lock.unlock();
        ThreadBudget::take_one();
        lock.lock();
      }
      if (failure_) break;
      Slot slot = std::move(slots_.front());
      slots_.pop_front();
      --taken_;
      held_ -= slot.answers.size();
      lock.unlock();
      batch = next_batch(batch, slot);
      const auto written = [&] {
        for (BuildingAnswer& answer : slot.answers) {
          if (!sink(std::move(answer))) return false;
        }
        return true;
      };
      // A sink that fails stops the work; the slots stay until the workers have stopped.
      if (!written()) break;
    }
    stop();
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  // About half a millisecond of planning a batch: at most twice the last batch, and never more
  // than the window allows.
  std::size_t next_batch(std::size_t batch, const Slot& slot) const {
    const double per_room = slot.seconds / static_cast<double>(slot.answers.size());
    const double ideal = per_room > 0.0 ? 5e-4 / per_room : static_cast<double>(max_batch);
    std::size_t next = 1;
    if (ideal >= 2.0) next = std::min(static_cast<std::size_t>(ideal), 2 * batch);
    return std::min(next, largest_batch_);
  }

  std::size_t held() {
    const std::lock_guard lock(mutex_);
    return held_;
  }

  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      work_ready_.wait(lock, [this] { return stopping_ || taken_ < slots_.size(); });
      --idle_;
      if (stopping_) return;
      // The first slot not yet taken; slots before it are all taken, as they are taken in order.
      Slot& slot = slots_[taken_++];
      std::vector<BuildingRoom> rooms = std::move(slot.rooms);
      lock.unlock();
      std::vector<BuildingAnswer> answers;
      std::exception_ptr failure;
      // A worker plans with a thread of the budget, as the reader reads and writes with one:
      // the threads that the rooms' own work borrows come from the same budget, so no more
      // than the jobs asked for are busy.
      ThreadBudget::take_one();
      const auto start = std::chrono::steady_clock::now();
      try {
        answers.reserve(rooms.size());
        for (BuildingRoom& room : rooms) answers.push_back(plan_building_room(std::move(room)));
      } catch (...) {
        failure = std::current_exception();
      }
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      ThreadBudget::give_back(1);
      lock.lock();
      // The slot stays where it was: only the reader removes slots, and only answered ones.
      if (failure) {
        if (!failure_) failure_ = failure;
        answer_ready_.notify_one();
      } else {
        slot.answers = std::move(answers);
        slot.seconds = took.count();
        slot.done = true;
        // The reader waits for the first slot alone: the answers after it wake nobody.
        if (&slots_.front() == &slot) answer_ready_.notify_one();
      }
    }
  }

  void stop() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    work_ready_.notify_all();
    for (std::thread& worker : workers_) {
      if (worker.joinable()) worker.join();
    }
  }

  const std::size_t window_;
  const std::size_t largest_batch_;
  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable answer_ready_;
  // The batches in input order from the next to hand on; the first taken_ are taken by workers.
  std::deque<Slot> slots_;
  std::size_t taken_ = 0;
  // The rooms of the slots.
  std::size_t held_ = 0;
  // Workers waiting for rooms.
  unsigned idle_ = 0;
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::vector<std::thread> workers_;
};

}  // namespace

void BuildingTotals::add(const BuildingAnswer& answer) {
  ++rooms;
  if (answer.failed()) {
    ++failed;
    return;
  }
  const Plan& plan = answer.result.plan;
  sensors += plan.sensors.size();
  area += plan.room.area();
  fewest_possible += plan.fewest_possible;
}

BuildingAnswer plan_building_room(BuildingRoom room) {
  BuildingAnswer answer;
  if (!room.refusal.empty()) {
    answer.room = std::move(room);
    return answer;
  }
  PlanRequest request = room.request;
  request.range_as_typed = room.range_as_typed;
  request.clearance_as_typed = room.clearance_as_typed;
  request.rule = room.rule ? &*room.rule : nullptr;
  try {
    answer.result = plan_room(room.range, std::move(room.room), request);
    // A rectangle typed breadth first says so, as a single room's plan does.
    answer.result.plan.swapped = room.swapped;
  } catch (const std::bad_alloc&) {
    answer.result = PlanResult{Refusal::out_of_memory, {}};
  }
  answer.room = std::move(room);
  return answer;
}

void plan_building(const BuildingSource& source, const BuildingSink& sink,
                   const BuildingOptions& options) {
  if (options.jobs <= 1) {
    BuildingRoom room;
    while (source(room)) {
      if (!sink(plan_building_room(std::move(room)))) return;
      room = BuildingRoom{};
    }
    return;
  }
  // Four batches a job; a window that is given caps the batches so that two a job fit in it.
  const std::size_t window =
      options.window > 0 ? options.window : std::size_t{4} * options.jobs * max_batch;
  const std::size_t largest_batch =
      options.window > 0 ? std::max<std::size_t>(1, options.window / (2 * options.jobs))
                         : max_batch;
  BuildingPool(options.jobs, window, largest_batch).run(source, sink);
}

}  // namespace sensor_grid
