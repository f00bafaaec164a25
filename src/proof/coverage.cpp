#include "proof/coverage.h"

#include <cstddef>
#include <vector>

#include "core/in_runs.h"
#include "core/numbers.h"
#include "proof/covering_radius.h"
#include "proof/kth_radius.h"
#include "proof/sight_radius.h"

namespace sensor_grid {

namespace {

// From this many sensors on, the two proofs run side by side.
constexpr std::size_t side_by_side = std::size_t{1} << 15;

Point written(const Point& p) {
  return {as_written(static_cast<float>(p.x)), as_written(static_cast<float>(p.y))};
}

// The room and the sites as the decimals written for them read back; `differs` tells whether
// any of them moved.
struct Written {
  Polygon shape;
  Box box;
  std::vector<Point> sites;
  bool differs = false;
};

Written read_back(const Room& room, std::span<const Point> sites) {
  Written read;
  const auto move = [&](Point& p) {
    const Point moved = written(p);
    read.differs = read.differs || moved.x != p.x || moved.y != p.y;
    p = moved;
  };
  if (room.is_rectangle()) {
    Point corner{room.length(), room.breadth()};
    move(corner);
    read.box = {0.0, 0.0, corner.x, corner.y};
  } else {
    // The corners as typed, which are the decimals written for them unless single precision
    // did not hold what was typed.
    read.shape = room.typed_shape();
    read.differs =
        read.shape.outline != room.shape().outline || read.shape.holes != room.shape().holes;
  }
  read.sites.assign(sites.begin(), sites.end());
  for (Point& site : read.sites) move(site);
  return read;
}

CoveringRadius radius(const Box& box, std::span<const Point> sites, int cover) {
  return cover == 1 ? covering_radius(box, sites) : kth_covering_radius(box, sites, cover);
}

CoveringRadius radius(const Polygon& shape, std::span<const Point> sites, int cover) {
  return cover == 1 ? covering_radius(shape, sites) : kth_covering_radius(shape, sites, cover);
}

// The covering radius of the sites over the room, each point by `cover` of them, for its
// corners and the sites as they stand in single precision (`which` 0) or as the decimals
// written for them (`which` 1); a negative distance when the decimals are the same numbers.
CoveringRadius pass(int which, const Room& room, std::span<const Point> sites, int cover,
                    float range) {
  if (room.sight()) {
    // Sight turns on whether a wall's end stands exactly in line: the figure is that of the
    // sites as the program writes them.
    if (which == 1) return {-1.0, {}};
    const Written read = read_back(room, sites);
    Polygon shape = read.shape;
    if (room.is_rectangle()) {
      shape.outline = {{read.box.x0, read.box.y0},
                       {read.box.x1, read.box.y0},
                       {read.box.x1, read.box.y1},
                       {read.box.x0, read.box.y1}};
    }
    return sight_covering_radius(shape, room.walls(), read.sites, cover, range);
  }
  if (which == 0) {
    return room.is_rectangle() ? radius(Box{0.0, 0.0, room.length(), room.breadth()}, sites, cover)
                               : radius(room.shape(), sites, cover);
  }
  const Written read = read_back(room, sites);
  if (!read.differs) return {-1.0, {}};
  return room.is_rectangle() ? radius(read.box, read.sites, cover)
                             : radius(read.shape, read.sites, cover);
}

}  // namespace

Coverage prove_coverage(float range, const Room& room, std::span<const Sensor> sensors, int cover) {
  std::vector<Point> sites;
  sites.reserve(sensors.size());
  for (const Sensor& p : sensors) {
    sites.push_back({p.x, p.y});
  }
  // The decimals written may differ from the single-precision values in the last place: the
  // figure holds for both.
  const auto run = [&](std::size_t first, std::size_t last) {
    CoveringRadius worst{-1.0, {}};
    for (std::size_t k = first; k < last; ++k) {
      const CoveringRadius found = pass(static_cast<int>(k), room, sites, cover, range);
      if (found.distance > worst.distance) worst = found;
    }
    return worst;
  };
  const std::size_t each = sites.size() >= side_by_side ? 1 : 2;
  CoveringRadius worst{-1.0, {}};
  for (const CoveringRadius& found : in_runs<CoveringRadius>(2, each, run)) {
    if (found.distance > worst.distance) worst = found;
  }

  Coverage coverage;
  coverage.worst_distance = round_up_to_float(worst.distance);
  coverage.worst_bound = worst.distance;
  coverage.worst_point = {static_cast<float>(worst.where.x), static_cast<float>(worst.where.y)};
  coverage.covered = coverage.worst_distance <= range;
  coverage.cover = cover;
  return coverage;
}

}  // namespace sensor_grid
