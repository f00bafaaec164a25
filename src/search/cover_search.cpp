/*
 * Runs the covering search over a box or over a floor of any shape. Every public step rebuilds the
 * clipped cells in cells_ for the sites at hand and then reads them, whether for areas, far
 * vertices, a minimax centring or the uncovered area and its gradient. improve drives L-BFGS on
 * that uncovered area with a backtracking line search, and each trial is clamped back into where
 * sites may stand. Sites below fixed_ never move: clamp skips them and evaluate zeroes their
 * gradient. Because cells_ is shared, every reading of it must follow the build of the very sites
 * it describes.
 */
#include "search/cover_search.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

#include "core/hypotenuse.h"
#include "search/uncovered_area.h"

namespace sensor_grid {
namespace {

// Sums the componentwise products over the length of a, so b must hold at least as many points.
double dot(std::span<const Point> a, std::span<const Point> b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += a[i].x * b[i].x + a[i].y * b[i].y;
  return sum;
}

// One step of the history kept by L-BFGS: a move and the change of gradient it caused.
struct Curvature {
  std::vector<Point> s;
  std::vector<Point> y;
  // The dot product of s and y, kept as the divisor in both loops of the recursion; every stored
  // pair has it clearly positive.
  double sy = 0.0;
};

// At most this many moves are remembered, and the oldest is dropped first.
constexpr std::size_t history = 8;

}  // namespace

CoverSearch::CoverSearch(const Room& room, double unit, double goal, double disc_radius)
    : length_(room.length() / unit),
      breadth_(room.breadth() / unit),
      goal_(goal),
      disc_radius_(disc_radius) {}

// length_ and breadth_ come from the floor's upper corner, because its lower corner lies at the
// origin.
CoverSearch::CoverSearch(Region floor, Region standing, double goal, double disc_radius)
    : length_(floor.bounds().x1),
      breadth_(floor.bounds().y1),
      goal_(goal),
      disc_radius_(disc_radius),
      floor_(std::move(floor)),
      standing_(std::move(standing)) {
  if (corner_count(floor_.pieces()) > tiled_from_corners) floor_.cut_into_tiles(1.0);
  if (corner_count(standing_.pieces()) > tiled_from_corners) standing_.cut_into_tiles(0.25);
  // The floor lives as long as the cells and never changes.
  cells_.reuse_between_builds();
}

void CoverSearch::build(std::span<const Point> sites) {
  if (floor_.empty()) {
    cells_.build(sites, length_, breadth_);
  } else {
    cells_.build(sites, floor_);
  }
}

void CoverSearch::clamp(std::vector<Point>& sites) const {
  for (std::size_t i = std::min(fixed_, sites.size()); i < sites.size(); ++i) {
    Point& p = sites[i];
    if (!standing_.empty()) {
      p = standing_.nearest(p);
    } else {
      p.x = std::clamp(p.x, 0.0, length_);
      p.y = std::clamp(p.y, 0.0, breadth_);
    }
  }
}

double CoverSearch::approximate_covering_radius(std::span<const Point> sites) {
  build(sites);
  return sensor_grid::approximate_covering_radius(cells_, sites);
}

// A shoelace sum over every ring of the cell, so clockwise holes subtract. For the square
// (0,0),(1,0),(1,1),(0,1) the terms are 0, 1, 1 and 0, which gives 1. It reads cells_ as it
// stands, so it describes the sites of the last build.
double CoverSearch::cell_area(std::size_t i) const {
  double area = 0.0;
  for (std::size_t r = cells_.first_ring(i); r < cells_.first_ring(i + 1); ++r) {
    const std::span<const Point> cell = cells_.ring(r);
    for (std::size_t k = 0; k < cell.size(); ++k) {
      const Point& a = cell[k];
      const Point& b = cell[(k + 1) % cell.size()];
      area += a.x * b.y - a.y * b.x;
    }
  }
  return area / 2.0;
}

std::vector<FarPoint> CoverSearch::far_points(std::span<const Point> sites, double reach) {
  build(sites);
  return sensor_grid::far_points(cells_, sites, reach);
}

void CoverSearch::pull_to_centres(std::vector<Point>& sites, int steps) {
  constexpr int centring = 32;
  for (int step = 0; step < steps; ++step) {
    // Every free site is recentred from the same cells, built once for each step; the moved sites
    // only affect one another at the next build.
    build(sites);
    for (std::size_t i = std::min(fixed_, sites.size()); i < sites.size(); ++i) {
      Point centre = sites[i];
      for (int k = 1; k <= centring; ++k) {
        Point farthest = centre;
        double worst = -1.0;
        for (std::size_t r = cells_.first_ring(i); r < cells_.first_ring(i + 1); ++r) {
          const std::span<const Point> ring = cells_.ring(r);
          const std::span<const unsigned char> on_floor = cells_.on_floor(r);
          for (std::size_t v = 0; v < ring.size(); ++v) {
            const double d = (ring[v].x - centre.x) * (ring[v].x - centre.x) +
                             (ring[v].y - centre.y) * (ring[v].y - centre.y);
            // Only vertices on the floor count, so a bridge's turning point cannot pull the centre
            // off the floor.
            if (on_floor[v] != 0 && d > worst) {
              worst = d;
              farthest = ring[v];
            }
          }
        }
        // The k-th move goes 1/(k+1) of the way to the farthest vertex: half the way first, then a
        // third, so the moves shrink and the centre settles. If no vertex lies on the floor,
        // farthest stays at the centre and the site stays put.
        const double pull = 1.0 / static_cast<double>(k + 1);
        centre = {centre.x + pull * (farthest.x - centre.x),
                  centre.y + pull * (farthest.y - centre.y)};
      }
      sites[i] = centre;
    }
    // The centre of a cell's corners may fall outside the standing region, so sites are clamped
    // before the next build.
    clamp(sites);
  }
}

double CoverSearch::evaluate(std::span<const Point> sites, std::vector<Point>& gradient) {
  // Leaves cells_ holding the cells of these sites, and improve reads them afterwards without
  // building again.
  build(sites);
  gradient.resize(sites.size());
  const double area = uncovered_area(cells_, sites, disc_radius_, gradient);
  // Fixed sites get a zero gradient, so no direction built from it moves them.
  for (std::size_t i = 0; i < std::min(fixed_, gradient.size()); ++i) gradient[i] = {};
  return area;
}

bool CoverSearch::improve(std::vector<Point>& sites, std::int64_t iterations) {
  clamp(sites);
  const std::size_t n = sites.size();
  std::vector<Point> gradient;
  std::vector<Point> direction(n);
  std::vector<Point> trial(n);
  std::vector<Point> trial_gradient;
  std::deque<Curvature> memory;
  std::vector<double> alpha;
  double value = evaluate(sites, gradient);
  double checkpoint = value;
  last_steps_ = 0;
  for (std::int64_t step = 0; step < iterations; ++step) {
    last_steps_ = step + 1;
    // cells_ always hold the cells of sites at this point: they come from the first evaluate, from
    // the accepted trial, or from the re-evaluation after a failed line search.
    if (sensor_grid::approximate_covering_radius(cells_, sites) <= goal_) return true;
    // No uncovered area is left to shrink while the cover still falls short of the goal, so the
    // gradient offers nothing more.
    if (value <= 0.0) return false;
    // The two-loop recursion: direction = -H gradient.
    direction = gradient;
    alpha.assign(memory.size(), 0.0);
    // Newest pair first.
    for (std::size_t m = memory.size(); m-- > 0;) {
      alpha[m] = dot(memory[m].s, direction) / memory[m].sy;
      for (std::size_t i = 0; i < n; ++i) {
        direction[i].x -= alpha[m] * memory[m].y[i].x;
        direction[i].y -= alpha[m] * memory[m].y[i].y;
      }
    }
    double scale = 0.0;
    if (!memory.empty()) {
      const Curvature& last = memory.back();
      // The initial inverse Hessian is the identity times s.y / y.y of the latest pair.
      scale = last.sy / dot(last.y, last.y);
    } else {
      double largest = 0.0;
      for (const Point& g : gradient) largest = std::max({largest, std::abs(g.x), std::abs(g.y)});
      if (largest == 0.0) return false;
      // With no history, the step is scaled so that the largest gradient component moves 0.05
      // goal: a goal of 2 and a largest component of 10 give a scale of 0.01.
      scale = 0.05 * goal_ / largest;
    }
    for (Point& d : direction) d = {d.x * scale, d.y * scale};
    // Oldest pair first, which walks the first loop back in reverse order.
    for (std::size_t m = 0; m < memory.size(); ++m) {
      const double beta = dot(memory[m].y, direction) / memory[m].sy;
      for (std::size_t i = 0; i < n; ++i) {
        direction[i].x += (alpha[m] - beta) * memory[m].s[i].x;
        direction[i].y += (alpha[m] - beta) * memory[m].s[i].y;
      }
    }
    for (Point& d : direction) d = {-d.x, -d.y};
    double slope = dot(gradient, direction);
    // The direction is not downhill, or is NaN: the history is dropped, so the next step, built
    // from the gradient alone, is steepest descent.
    if (!(slope < 0.0)) {
      memory.clear();
      continue;
    }
    // No site moves farther than half the goal in one step.
    double longest = 0.0;
    for (const Point& d : direction) longest = std::max(longest, hypotenuse(d.x, d.y));
    // longest is positive here, because a negative slope needs a nonzero direction. A goal of 2
    // and a longest move of 4 give t = 0.25.
    double t = std::min(1.0, 0.5 * goal_ / longest);
    double trial_value = 0.0;
    bool accepted = false;
    // Halves t up to 30 times until the Armijo condition with constant 1e-4 holds. clamp can pull
    // a trial off the line, yet the test still uses t times slope.
    for (int tries = 0; tries < 30; ++tries, t *= 0.5) {
      for (std::size_t i = 0; i < n; ++i) {
        trial[i] = {sites[i].x + t * direction[i].x, sites[i].y + t * direction[i].y};
      }
      clamp(trial);
      trial_value = evaluate(trial, trial_gradient);
      if (trial_value <= value + 1e-4 * t * slope) {
        accepted = true;
        break;
      }
    }
    if (!accepted) {
      // A failed steepest-descent step ends the search. Otherwise the history is dropped and the
      // step is retried from the gradient alone, and re-evaluating restores the cells of sites,
      // which the trials overwrote.
      if (memory.empty()) return false;
      memory.clear();
      evaluate(sites, gradient);
      continue;
    }
    Curvature c;
    c.s.resize(n);
    c.y.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      // s is the move after clamping, so it records where the sites actually went.
      c.s[i] = {trial[i].x - sites[i].x, trial[i].y - sites[i].y};
      c.y[i] = {trial_gradient[i].x - gradient[i].x, trial_gradient[i].y - gradient[i].y};
    }
    c.sy = dot(c.s, c.y);
    // The pair is kept only where the curvature s.y is clearly positive, not a rounding above
    // zero: the inverse Hessian it builds then stays positive definite and of sane size, so
    // that every direction goes downhill. A heuristic, not an exact sign.
    if (c.sy > 1e-12 * std::sqrt(dot(c.s, c.s) * dot(c.y, c.y))) {
      // Drops the oldest pair to keep the history at 8.
      if (memory.size() == history) memory.pop_front();
      memory.push_back(std::move(c));
    }
    sites.swap(trial);
    gradient.swap(trial_gradient);
    value = trial_value;
    // Give up on a start that has stopped making progress.
    if (step % 25 == 24) {
      // Every 25 steps the value must fall at least 1% below the last checkpoint: 100 then 99.5
      // stops the search, while 100 then 98 goes on.
      if (value > checkpoint * 0.99)
        return sensor_grid::approximate_covering_radius(cells_, sites) <= goal_;
      checkpoint = value;
    }
  }
  return sensor_grid::approximate_covering_radius(cells_, sites) <= goal_;
}

}  // namespace sensor_grid
