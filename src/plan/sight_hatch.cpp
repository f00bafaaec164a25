#include "plan/sight_hatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <utility>

#include "plan/seen_regions.h"

namespace sensor_grid {
namespace {

// The most lines across the floor; a finer spacing is widened to keep to it.
constexpr double most_lines = 1000.0;

// A stretch of the line x - y = c, by x.
struct Stretch {
  double from;
  double to;
};

// Where the walls of `ring` cross the line x - y = c, by x, added to `xs`.
void crossings(const Ring& ring, double c, std::vector<double>& xs) {
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const Point& a = ring[k];
    const Point& b = ring[(k + 1) % ring.size()];
    const double fa = a.x - a.y - c;
    const double fb = b.x - b.y - c;
    if ((fa > 0.0) != (fb > 0.0)) xs.push_back(a.x + (b.x - a.x) * (fa / (fa - fb)));
  }
}

// The stretches inside the rings whose crossings are `xs`, by the even-odd rule.
std::vector<Stretch> inside(std::vector<double>& xs) {
  std::sort(xs.begin(), xs.end());
  std::vector<Stretch> stretches;
  for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
    if (xs[k] < xs[k + 1]) stretches.push_back({xs[k], xs[k + 1]});
  }
  return stretches;
}

// The stretch of the line x - y = c within `range` of `s`, if any.
std::optional<Stretch> chord(Sensor s, double range, double c) {
  // (x - sx)^2 + (x - c - sy)^2 <= r^2, a quadratic in x.
  const double u = c + s.y;
  const double half_gap = s.x - u;
  const double discriminant = 2.0 * range * range - half_gap * half_gap;
  if (discriminant < 0.0) return std::nullopt;
  const double root = std::sqrt(discriminant);
  return Stretch{(s.x + u - root) / 2.0, (s.x + u + root) / 2.0};
}

// The parts of `floor` where fewer than `cover` of `reached` overlap, but for pieces no longer
// than `least`, which the roundings of the crossings leave where edges meet.
std::vector<Stretch> short_of(const std::vector<Stretch>& floor,
                              const std::vector<Stretch>& reached, int cover, double least) {
  std::vector<std::pair<double, int>> events;
  for (const Stretch& r : reached) {
    events.push_back({r.from, 1});
    events.push_back({r.to, -1});
  }
  // At one place, the ends come before the starts: touching stretches leave no gap of their own.
  std::sort(events.begin(), events.end());
  std::vector<Stretch> result;
  for (const Stretch& f : floor) {
    int count = 0;
    double at = f.from;
    std::size_t e = 0;
    for (; e < events.size() && events[e].first <= f.from; ++e) count += events[e].second;
    for (; e < events.size() && events[e].first < f.to; ++e) {
      if (count < cover && events[e].first > at) result.push_back({at, events[e].first});
      count += events[e].second;
      at = std::max(at, events[e].first);
    }
    if (count < cover && at < f.to) result.push_back({at, f.to});
  }
  // Pieces that meet are one.
  std::vector<Stretch> joined;
  for (const Stretch& s : result) {
    if (s.to - s.from <= least) continue;
    if (!joined.empty() && joined.back().to >= s.from - least) {
      joined.back().to = std::max(joined.back().to, s.to);
    } else {
      joined.push_back(s);
    }
  }
  return joined;
}

}  // namespace

std::vector<Segment> hatch_out_of_sight(const Room& room, std::span<const Sensor> sensors,
                                        float range, int cover, double spacing) {
  if (!(spacing > 0.0) || !std::isfinite(spacing) ||
      static_cast<std::int64_t>(sensors.size()) > max_hatched_sensors) {
    return {};
  }
  const std::vector<Ring> seen = seen_regions(room, sensors);
  const Box box = room.bounds();
  const double least = box.x0 - box.y1;
  const double most = box.x1 - box.y0;
  const double step = std::max(spacing * std::numbers::sqrt2, (most - least) / most_lines);
  const double least_gap = 0x1p-30 * (most - least);
  std::vector<Segment> lines;
  std::vector<double> xs;
  for (double k = std::ceil(least / step); k * step <= most; ++k) {
    const double c = k * step;
    xs.clear();
    crossings(room.shape().outline, c, xs);
    for (const Ring& hole : room.shape().holes) crossings(hole, c, xs);
    const std::vector<Stretch> floor = inside(xs);
    if (floor.empty()) continue;
    std::vector<Stretch> reached;
    for (std::size_t s = 0; s < sensors.size() && range > 0.0f; ++s) {
      const std::optional<Stretch> near = chord(sensors[s], range, c);
      if (!near) continue;
      xs.clear();
      crossings(seen[s], c, xs);
      for (const Stretch& part : inside(xs)) {
        const Stretch both{std::max(part.from, near->from), std::min(part.to, near->to)};
        if (both.from < both.to) reached.push_back(both);
      }
    }
    for (const Stretch& gap : short_of(floor, reached, cover, least_gap)) {
      lines.push_back({{gap.from, gap.from - c}, {gap.to, gap.to - c}});
    }
  }
  return lines;
}

}  // namespace sensor_grid
