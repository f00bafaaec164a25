#include "patterns/completion_search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <utility>

#include "core/hypotenuse.h"
#include "patterns/clearance.h"
#include "patterns/floor_lattice.h"
#include "patterns/step_down.h"
#include "search/cover_search.h"
#include "search/region.h"

namespace sensor_grid {
namespace {

// The most steps of the search, each counted as many times as it moves sites, that a completion
// may take: a few seconds. Counted, not timed, so that the answer is the same on every machine.
constexpr std::int64_t largest_work = 1'000'000;

// The room as the search sees it: in units of the range from the corner of its floor's bounding
// box, with the given sensors, without repeats, as the fixed sites that begin every covering.
struct SearchFrame {
  // `scaled` is the room's floor scaled by the range, with somewhere left to stand.
  SearchFrame(ScaledFloor scaled_floor, float r, const Room& room, std::span<const Sensor> given,
              const PatternOptions& options)
      : scaled(std::move(scaled_floor)),
        standing(scaled.standing),
        // Short of the range by twice what rounding the sites to floats and to their written
        // decimals can add, so that a covering the search finds survives the proof.
        goal(1.0 - 2.0 * rounding_margin(room, r)),
        search(Region(scaled.floor), standing, goal, goal * (1.0 - 1e-5)),
        places(room, options.clearance, options.clearance_as_typed) {
    for (const Sensor& s : given) fixed.push_back(to_search(s));
    std::sort(fixed.begin(), fixed.end(), [](const Point& a, const Point& b) {
      return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    fixed.erase(std::unique(fixed.begin(), fixed.end()), fixed.end());
    search.fix_first(fixed.size());
  }

  Point to_search(const Sensor& s) const {
    return {(s.x - scaled.origin.x) / scaled.unit, (s.y - scaled.origin.y) / scaled.unit};
  }

  // The sensors placed for the free sites of `sites`, in metres; a site with no allowed place
  // near it is left out.
  std::vector<Sensor> to_sensors(std::span<const Point> sites) const {
    std::vector<Sensor> sensors;
    for (std::size_t i = fixed.size(); i < sites.size(); ++i) {
      const Point metres{scaled.origin.x + sites[i].x * scaled.unit,
                         scaled.origin.y + sites[i].y * scaled.unit};
      if (const std::optional<Sensor> sensor = places.place(metres)) sensors.push_back(*sensor);
    }
    return sensors;
  }

  ScaledFloor scaled;
  Region standing;
  double goal;
  CoverSearch search;
  SensorPlaces places;
  std::vector<Point> fixed;
};

// The fixed sites and, greedily, sites at the points farthest from every site, the farthest
// first and none within reach of another placed in the same round, until no point is out of
// reach or there are `most` of them: a start that puts new sensors where the gaps are.
std::vector<Point> sites_at_gaps(SearchFrame& frame, std::size_t most) {
  const std::size_t fixed_count = frame.fixed.size();
  std::vector<Point> sites = frame.fixed;
  for (bool gaps = true; gaps && sites.size() - fixed_count < most;) {
    std::vector<FarPoint> far = frame.search.far_points(sites, frame.goal);
    gaps = !far.empty();
    std::sort(far.begin(), far.end(), [](const FarPoint& a, const FarPoint& b) {
      return a.distance > b.distance || (a.distance == b.distance && a.site < b.site);
    });
    const std::size_t round = sites.size();
    for (const FarPoint& point : far) {
      const Point p = frame.standing.nearest(point.at);
      const bool near = std::any_of(
          sites.begin() + static_cast<std::ptrdiff_t>(round), sites.end(),
          [&](const Point& q) { return hypotenuse(p.x - q.x, p.y - q.y) <= frame.goal; });
      if (!near) sites.push_back(p);
    }
  }
  return sites;
}

// The start of attempt `attempt` at `count` free sites, from `previous`, a covering for one
// more: the first without the site of the smallest cell; every later one draws a site to leave
// out, and every third of them then places all the free sites afresh instead.
std::vector<Point> start_of(int attempt, std::size_t count, std::span<const Point> previous,
                            const Restarts& restarts, const Region& standing,
                            std::mt19937_64& random) {
  if (attempt == 0) return restarts.without_smallest_cell(previous, random);
  const std::size_t dropped = restarts.random_site(count, random);
  if (attempt % 3 == 2) {
    const auto anywhere = [&](std::mt19937_64& draws) {
      return random_point(standing, draws, std::numeric_limits<std::int64_t>::max());
    };
    return restarts.fresh(count, anywhere, random);
  }
  return restarts.without(previous, dropped, 0.1, random);
}

// The coverings with fewer free sites than `previous` has, stepping the count down to one: each
// count gets eight attempts, and all of them together at most largest_work.
std::vector<std::vector<Point>> coverings_with_fewer(SearchFrame& frame,
                                                     std::vector<Point> previous,
                                                     std::size_t free_sites) {
  const std::size_t fixed_count = frame.fixed.size();
  const Restarts restarts(frame.search, frame.fixed);
  std::int64_t work = 0;
  const auto attempt = [&](std::int64_t m, std::size_t k, std::span<const Point> last,
                           std::mt19937_64& random) -> std::optional<Attempted> {
    if (k >= 8 || work >= largest_work) return std::nullopt;
    const auto count = static_cast<std::size_t>(m);
    // Steps of the search for one attempt: forty a site, held between 300 and 2,000 (set by
    // trial): room for a layout to settle, and a bound on an attempt that fails, so that the
    // attempts after it get their share of the work.
    const auto iterations = static_cast<std::int64_t>(
        std::clamp(40.0 * static_cast<double>(count + fixed_count), 300.0, 2000.0));
    Attempted tried{start_of(static_cast<int>(k), count, last, restarts, frame.standing, random)};
    frame.search.clamp(tried.sites);
    tried.covered = frame.search.improve(tried.sites, iterations);
    work += frame.search.last_steps() * static_cast<std::int64_t>(tried.sites.size());
    return tried;
  };
  return coverings_stepping_down(static_cast<std::int64_t>(free_sites) - 1, 1, std::move(previous),
                                 attempt);
}

// Takes the sensors of `sites`' free sites in place of the added ones when they are fewer and
// the proof accepts them; whether it took them.
bool take_if_fewer(float r, const Room& room, std::span<const Sensor> given,
                   const SearchFrame& frame, std::span<const Point> sites, Completion& completion) {
  std::vector<Sensor> fewer = frame.to_sensors(sites);
  const Coverage proven = prove_coverage(r, room, joined(given, fewer));
  if (!proven.covered || fewer.size() >= completion.added.size()) return false;
  completion.added = std::move(fewer);
  completion.coverage = proven;
  return true;
}

}  // namespace

std::vector<Sensor> joined(std::span<const Sensor> given, std::span<const Sensor> added) {
  std::vector<Sensor> all(given.begin(), given.end());
  all.insert(all.end(), added.begin(), added.end());
  return all;
}

void search_fewer(float r, const Room& room, std::span<const Sensor> given, Completion& completion,
                  const PatternOptions& options) {
  ScaledFloor scaled = scaled_floor(room, options.clearance, r);
  if (scaled.standing.empty()) return;
  SearchFrame frame(std::move(scaled), r, room, given, options);
  const std::size_t fixed_count = frame.fixed.size();
  std::vector<Point> previous = frame.fixed;
  for (const Sensor& s : completion.added) previous.push_back(frame.to_search(s));

  std::vector<Point> at_gaps = sites_at_gaps(frame, completion.added.size());
  if (at_gaps.size() - fixed_count < completion.added.size() &&
      frame.search.far_points(at_gaps, frame.goal).empty() &&
      take_if_fewer(r, room, given, frame, at_gaps, completion)) {
    previous = std::move(at_gaps);
  }
  if (completion.added.size() < 2) return;

  const std::vector<std::vector<Point>> coverings =
      coverings_with_fewer(frame, std::move(previous), completion.added.size());
  const auto to_sensors = [&](const std::vector<Point>& sites) { return frame.to_sensors(sites); };
  const auto prove = [&](const std::vector<Sensor>& fewer) {
    return prove_coverage(r, room, joined(given, fewer));
  };
  const auto fewer_than_added = [&](const std::vector<Sensor>& fewer) {
    return fewer.size() < completion.added.size();
  };
  if (std::optional<ProvenSensors> fewest =
          fewest_proven(coverings, to_sensors, prove, fewer_than_added)) {
    completion.added = std::move(fewest->sensors);
    completion.coverage = fewest->coverage;
  }
}

}  // namespace sensor_grid
