#include "patterns/relocation.h"

#include <algorithm>

#include "patterns/search_effort.h"

namespace sensor_grid {
namespace {

// The free site of the smallest cell as last built by `search`, the first of equals; none when
// there are no free sites.
std::size_t smallest_free_cell(const CoverSearch& search, std::size_t fixed, std::size_t count) {
  std::size_t smallest = fixed;
  for (std::size_t i = fixed + 1; i < count; ++i) {
    if (search.cell_area(i) < search.cell_area(smallest)) smallest = i;
  }
  return smallest;
}

}  // namespace

bool improve_relocating(const Relocation& how, std::vector<Point>& sites, std::int64_t& steps) {
  CoverSearch& search = *how.search;
  bool covered = search.improve(sites, how.iterations);
  steps += search.last_steps();
  for (int round = 0; round < how.rounds && !covered && sites.size() > how.fixed; ++round) {
    const std::vector<FarPoint> far = search.far_points(sites, how.goal);
    if (far.empty()) return true;
    const auto farthest = std::max_element(
        far.begin(), far.end(),
        [](const FarPoint& a, const FarPoint& b) { return a.distance < b.distance; });
    sites[smallest_free_cell(search, how.fixed, sites.size())] =
        how.standing->nearest(farthest->at);
    search.pull_to_centres(sites, how.pulls);
    covered = search.improve(sites, how.iterations);
    steps += search.last_steps();
  }
  return covered;
}

std::optional<Attempted> RelocatingAttempts::next(std::int64_t n, std::span<const Point> last,
                                                  const Restarts& restarts,
                                                  std::mt19937_64& random) {
  if (n != count_) {
    count_ = n;
    made_ = 0;
  }
  if (made_ >= relocating_starts(n) || work_ > largest_relocating_work) return std::nullopt;
  Attempted tried{restarts.without(last, made_, 0.0, random)};
  ++made_;
  Relocation how = how_;
  how.iterations = effort_for(n).iterations;
  std::int64_t steps = 0;
  tried.covered = improve_relocating(how, tried.sites, steps);
  work_ += steps * (n + walls_);
  return tried;
}

}  // namespace sensor_grid
