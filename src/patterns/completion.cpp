#include "patterns/completion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "patterns/completion_prune.h"
#include "patterns/completion_search.h"
#include "patterns/floor_lattice.h"
#include "proof/coverage.h"
#include "proof/covering_radius.h"
#include "search/clipped_cells.h"

namespace sensor_grid {
namespace {

// Completions that add more sensors than this, or that hold more sensors in all than
// largest_total, keep the lattice's sensors as they come: pruning proves them all once for each
// added sensor, and the search's cost grows faster than the count.
constexpr std::size_t largest_reduction = 400;
constexpr std::size_t largest_total = 3000;

// Points sorted into square buckets, for the ones near a box.
class PointBuckets {
 public:
  // Buckets of side `size` at least, and no more of them than about twice the points.
  PointBuckets(std::span<const Sensor> points, const Box& bounds, double size) : bounds_(bounds) {
    const double width = bounds.x1 - bounds.x0;
    const double height = bounds.y1 - bounds.y0;
    const double count = static_cast<double>(points.size());
    size = std::max(size, std::sqrt(width * height / (2.0 * count + 1.0)));
    columns_ = std::clamp<std::int64_t>(static_cast<std::int64_t>(width / size) + 1, 1, 4096);
    rows_ = std::clamp<std::int64_t>(static_cast<std::int64_t>(height / size) + 1, 1, 4096);
    buckets_.resize(static_cast<std::size_t>(columns_ * rows_));
    for (const Sensor& p : points) {
      buckets_[static_cast<std::size_t>(row(p.y) * columns_ + column(p.x))].push_back({p.x, p.y});
    }
  }

  // The points in the buckets that meet `box`.
  std::vector<Point> near(const Box& box) const {
    std::vector<Point> found;
    for (std::int64_t r = row(box.y0); r <= row(box.y1); ++r) {
      for (std::int64_t c = column(box.x0); c <= column(box.x1); ++c) {
        const auto& bucket = buckets_[static_cast<std::size_t>(r * columns_ + c)];
        found.insert(found.end(), bucket.begin(), bucket.end());
      }
    }
    return found;
  }

 private:
  std::int64_t column(double x) const {
    const double step = (bounds_.x1 - bounds_.x0) / static_cast<double>(columns_);
    return std::clamp<std::int64_t>(
        step > 0.0 ? static_cast<std::int64_t>((x - bounds_.x0) / step) : 0, 0, columns_ - 1);
  }
  std::int64_t row(double y) const {
    const double step = (bounds_.y1 - bounds_.y0) / static_cast<double>(rows_);
    return std::clamp<std::int64_t>(
        step > 0.0 ? static_cast<std::int64_t>((y - bounds_.y0) / step) : 0, 0, rows_ - 1);
  }

  Box bounds_;
  std::int64_t columns_ = 1;
  std::int64_t rows_ = 1;
  std::vector<std::vector<Point>> buckets_;
};

// The sensors of `lattice` (which covers the room on its own) whose Voronoi cells among the
// lattice, within the room's bounding box, are not wholly within `r` of a given sensor: every
// point of the floor is then within r of a given sensor or of the lattice sensor kept for it.
std::vector<Sensor> needed_lattice_sensors(float r, const Room& room,
                                           std::span<const Sensor> lattice,
                                           std::span<const Sensor> given) {
  if (given.empty()) return {lattice.begin(), lattice.end()};
  const Box bounds = room.bounds();
  std::vector<Point> sites;
  for (const Sensor& s : lattice) sites.push_back({s.x - bounds.x0, s.y - bounds.y0});
  ClippedCells cells;
  cells.build(sites, bounds.x1 - bounds.x0, bounds.y1 - bounds.y0);
  const PointBuckets buckets(given, bounds, r);
  // A little short of the range, for the rounding of the proof that follows.
  const double reach = r * (1.0 - 0x1p-20);
  std::vector<Sensor> needed;
  for (std::size_t i = 0; i < lattice.size(); ++i) {
    const std::span<const Point> ring = cells.ring(cells.first_ring(i));
    if (ring.size() < 3) {
      needed.push_back(lattice[i]);
      continue;
    }
    Polygon cell;
    Box box{ring[0].x + bounds.x0, ring[0].y + bounds.y0, ring[0].x + bounds.x0,
            ring[0].y + bounds.y0};
    for (const Point& v : ring) {
      const Point p{v.x + bounds.x0, v.y + bounds.y0};
      cell.outline.push_back(p);
      box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x),
             std::max(box.y1, p.y)};
    }
    const std::vector<Point> near = buckets.near({box.x0 - r, box.y0 - r, box.x1 + r, box.y1 + r});
    if (near.empty() || !(covering_radius(cell, near).distance <= reach)) {
      needed.push_back(lattice[i]);
    }
  }
  return needed;
}

// The better of the square and hex lattices laid over the room: the fewer sensors, the square
// on a tie; empty when neither lays it out.
PointLayout fresh_lattice(float r, const Room& room, const PatternOptions& options) {
  PointLayout square = square_pattern(r, room, options);
  PointLayout hex = hex_pattern(r, room, options);
  const bool hex_better = !hex.sensors.empty() &&
                          (square.sensors.empty() || hex.sensors.size() < square.sensors.size());
  return hex_better ? std::move(hex) : std::move(square);
}

}  // namespace

PointLayout complete_layout(float r, const Room& room, std::span<const Sensor> given,
                            const PatternOptions& options) {
  // With nothing given, the room is laid out afresh: no completion does better than the search.
  if (given.empty()) return best_pattern(r, room, options);
  PointLayout result;
  result.coverage = prove_coverage(r, room, given);
  if (result.coverage.covered) return result;
  PointLayout lattice = fresh_lattice(r, room, options);
  if (lattice.sensors.empty()) return lattice;
  Completion completion{needed_lattice_sensors(r, room, lattice.sensors, given), {}};
  completion.coverage = prove_coverage(r, room, joined(given, completion.added));
  if (!completion.coverage.covered) {
    completion.added = lattice.sensors;
    completion.coverage = prove_coverage(r, room, joined(given, completion.added));
    // The lattice covers the room on its own, and so with the given sensors too: where the
    // proof of them all rounds above the range, the lattice's own proof bounds them all.
    if (!completion.coverage.covered && lattice.coverage.covered) {
      completion.coverage = lattice.coverage;
    }
  }
  if (completion.added.size() <= largest_reduction &&
      given.size() + completion.added.size() <= largest_total) {
    prune(r, room, given, completion);
    if (completion.added.size() >= 2) search_fewer(r, room, given, completion, options);
  }
  result.sensors = std::move(completion.added);
  result.coverage = completion.coverage;
  return result;
}

}  // namespace sensor_grid
