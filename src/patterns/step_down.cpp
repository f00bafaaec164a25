#include "patterns/step_down.h"

#include "patterns/search_effort.h"

namespace sensor_grid {

Point random_point(const Region& standing, std::mt19937_64& random, std::int64_t tries) {
  const Box& box = standing.bounds();
  Point p;
  for (std::int64_t k = 0; k < tries; ++k) {
    p = {box.x0 + unit(random) * (box.x1 - box.x0), box.y0 + unit(random) * (box.y1 - box.y0)};
    if (standing.contains(p)) return p;
  }
  return standing.nearest(p);
}

std::size_t Restarts::smallest_cell(std::span<const Point> previous) const {
  search_->approximate_covering_radius(previous);
  std::size_t smallest = fixed_.size();
  for (std::size_t i = fixed_.size() + 1; i < previous.size(); ++i) {
    if (search_->cell_area(i) < search_->cell_area(smallest)) smallest = i;
  }
  return smallest;
}

std::size_t Restarts::random_site(std::size_t count, std::mt19937_64& random) const {
  return fixed_.size() + static_cast<std::size_t>(unit(random) * static_cast<double>(count + 1));
}

std::vector<Point> Restarts::without(std::span<const Point> previous, std::size_t dropped,
                                     double jitter, std::mt19937_64& random) const {
  std::vector<Point> sites(fixed_.begin(), fixed_.end());
  for (std::size_t i = fixed_.size(); i < previous.size(); ++i) {
    if (i == dropped) continue;
    sites.push_back({previous[i].x + jitter * (unit(random) - 0.5),
                     previous[i].y + jitter * (unit(random) - 0.5)});
  }
  return sites;
}

}  // namespace sensor_grid
