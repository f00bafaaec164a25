#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "core/geometry.h"
#include "core/room.h"
#include "core/sensor.h"
#include "proof/coverage.h"
#include "search/cover_search.h"
#include "search/region.h"

namespace sensor_grid {

// A point of `standing` at random: drawn from its bounding box until one lies in it, at most
// `tries` times, else the point of it nearest the last drawn.
Point random_point(const Region& standing, std::mt19937_64& random, std::int64_t tries = 1000);

// The starts of the search's attempts at one free site fewer than a covering it found. Every
// covering begins with the same `fixed` sites, which never move; its free sites follow them.
// Shaking a site draws from the generator twice, across and then up.
class Restarts {
 public:
  explicit Restarts(CoverSearch& search, std::span<const Point> fixed = {})
      : search_(&search), fixed_(fixed) {}

  // The free site of `previous` whose cell is the smallest, the first of equals.
  std::size_t smallest_cell(std::span<const Point> previous) const;
  // One of the count + 1 free sites of the covering before an attempt at `count`, at random.
  std::size_t random_site(std::size_t count, std::mt19937_64& random) const;
  // The fixed sites, then the free sites of `previous` but `dropped`, each moved by `jitter`
  // times a draw less a half; drawn even when `jitter` is 0.
  std::vector<Point> without(std::span<const Point> previous, std::size_t dropped, double jitter,
                             std::mt19937_64& random) const;
  // The fixed sites, then `count` free sites, each from `draw(random)`.
  template <class Draw>
  std::vector<Point> fresh(std::size_t count, Draw draw, std::mt19937_64& random) const {
    std::vector<Point> sites(fixed_.begin(), fixed_.end());
    while (sites.size() < fixed_.size() + count) sites.push_back(draw(random));
    return sites;
  }

  // `previous` without the free site of the smallest cell, the rest where they were.
  std::vector<Point> without_smallest_cell(std::span<const Point> previous,
                                           std::mt19937_64& random) const {
    return without(previous, smallest_cell(previous), 0.0, random);
  }
  // `previous`, with count + 1 free sites, without one drawn at random, the rest shaken by up
  // to 0.05 either way.
  std::vector<Point> without_random_site(std::span<const Point> previous, std::size_t count,
                                         std::mt19937_64& random) const {
    const std::size_t dropped = random_site(count, random);
    return without(previous, dropped, 0.1, random);
  }
  // Attempt 0 leaves out the site of the smallest cell; after it, odd attempts start afresh
  // from `draw` and even ones leave out a site drawn at random.
  template <class Draw>
  std::vector<Point> alternating(std::size_t attempt, std::span<const Point> previous,
                                 std::size_t count, Draw draw, std::mt19937_64& random) const {
    if (attempt % 2 == 1) return fresh(count, draw, random);
    if (attempt == 0) return without_smallest_cell(previous, random);
    return without_random_site(previous, count, random);
  }

 private:
  CoverSearch* search_;
  std::span<const Point> fixed_;
};

// An attempt's sites after the search, and whether they cover.
struct Attempted {
  std::vector<Point> sites;
  bool covered = false;
};

// The coverings that the search finds stepping the count of free sites down from `most` to
// `least`, starting from `previous`, a covering for most + 1; the most sites first. Each count
// has a generator of its own, seeded from the count (times the golden ratio's 64-bit fraction,
// which spreads neighbouring counts apart), so that the answer is the same on every run. For
// each count `attempt(count, k, previous, random)` makes attempt k = 0, 1, ... until one covers,
// or returns nothing once the count's attempts or the work are used up, which ends the search.
template <class Attempt>
std::vector<std::vector<Point>> coverings_stepping_down(std::int64_t most, std::int64_t least,
                                                        std::vector<Point> previous,
                                                        Attempt attempt) {
  std::vector<std::vector<Point>> coverings;
  for (std::int64_t count = most; count >= least; --count) {
    std::mt19937_64 random(static_cast<std::uint64_t>(count) * 0x9E3779B97F4A7C15ull);
    std::optional<std::vector<Point>> covering;
    for (std::size_t k = 0; !covering; ++k) {
      std::optional<Attempted> tried = attempt(count, k, std::as_const(previous), random);
      if (!tried) break;
      if (tried->covered) covering = std::move(tried->sites);
    }
    if (!covering) break;
    coverings.push_back(*covering);
    previous = std::move(*covering);
  }
  return coverings;
}

// Sensors and the proof of their coverage.
struct ProvenSensors {
  std::vector<Sensor> sensors;
  Coverage coverage;
};

// Of `coverings`, the fewest sites first, the first whose sensors, `to_sensors(covering)`, have
// a coverage `prove(sensors)` that is covered and that `takes(sensors)`; none if none is.
template <class ToSensors, class Prove, class Takes>
std::optional<ProvenSensors> fewest_proven(const std::vector<std::vector<Point>>& coverings,
                                           ToSensors to_sensors, Prove prove, Takes takes) {
  for (auto covering = coverings.rbegin(); covering != coverings.rend(); ++covering) {
    std::vector<Sensor> sensors = to_sensors(*covering);
    const Coverage coverage = prove(sensors);
    if (coverage.covered && takes(sensors)) return ProvenSensors{std::move(sensors), coverage};
  }
  return std::nullopt;
}

// fewest_proven for sensors proven on their own in `room` with range `r`, whatever their count.
template <class ToSensors>
std::optional<ProvenSensors> fewest_proven(float r, const Room& room,
                                           const std::vector<std::vector<Point>>& coverings,
                                           ToSensors to_sensors) {
  const auto prove = [&](const std::vector<Sensor>& sensors) {
    return prove_coverage(r, room, sensors);
  };
  return fewest_proven(coverings, to_sensors, prove,
                       [](const std::vector<Sensor>&) { return true; });
}

}  // namespace sensor_grid
