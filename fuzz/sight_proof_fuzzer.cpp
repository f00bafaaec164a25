// Decodes the input into a small room on whole units (a rectangle, maybe a column, up to three
// walls from its sides), up to five sites and a k from 1 to 3, and traps when the worst k-th
// distance in sight differs from the brute-force reference's: not the reference's square root
// rounded up, or finite where the reference finds a point seen by fewer than k sites.
#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "proof/sight_floor.h"
#include "sight_reference.h"

namespace {

namespace reference = sensor_grid::reference;
using sensor_grid::exact::IntPoint;

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  int byte() { return position_ < size_ ? data_[position_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

struct Box {
  long long x0, y0, x1, y1;
};

// Whether two closed boxes overlap.
bool overlap(const Box& a, const Box& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  const long long w = 3 + in.byte() % 10;
  const long long h = 3 + in.byte() % 8;
  reference::SightRoom room;
  room.rings.push_back({{0, 0}, {w, 0}, {w, h}, {0, h}});
  std::vector<Box> boxes;
  const int flags = in.byte();
  if ((flags & 1) != 0) {
    const long long x = 1 + in.byte() % (w - 1);
    const long long y = 1 + in.byte() % (h - 1);
    const long long side = 1 + in.byte() % 2;
    if (x + side >= w || y + side >= h) return 0;
    room.rings.push_back({{x, y}, {x, y + side}, {x + side, y + side}, {x + side, y}});
    boxes.push_back({x, y, x + side, y + side});
  }
  const int walls = (flags >> 1) % 4;
  for (int i = 0; i < walls; ++i) {
    const int side = in.byte() % 4;
    const long long at = 1 + in.byte() % (side % 2 == 0 ? w - 1 : h - 1);
    const long long length = 1 + in.byte() % (side % 2 == 0 ? h : w);
    reference::Wall wall;
    switch (side) {
      case 0:
        wall = {{at, 0}, {at, std::min(length, h)}};
        break;
      case 1:
        wall = {{0, at}, {std::min(length, w), at}};
        break;
      case 2:
        wall = {{at, h}, {at, std::max(h - length, 0LL)}};
        break;
      default:
        wall = {{w, at}, {std::max(w - length, 0LL), at}};
        break;
    }
    const Box box{std::min(wall.a.x, wall.b.x), std::min(wall.a.y, wall.b.y),
                  std::max(wall.a.x, wall.b.x), std::max(wall.a.y, wall.b.y)};
    // Walls may not cross the column or one another; they may meet only where one ends.
    for (const Box& other : boxes) {
      if (overlap(box, other)) return 0;
    }
    boxes.push_back(box);
    room.walls.push_back(wall);
  }
  std::vector<reference::Pt> sites(static_cast<std::size_t>(1 + in.byte() % 5));
  for (reference::Pt& site : sites) {
    site = {in.byte() % (w + 3) - 1, in.byte() % (h + 3) - 1};
  }
  const int k = 1 + in.byte() % 3;

  sensor_grid::exact::SightObstacles obstacles;
  for (const auto& ring : room.rings) {
    for (const reference::Pt& p : ring) {
      obstacles.floor.corners.push_back(
          {static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y)});
    }
    obstacles.floor.ring_ends.push_back(obstacles.floor.corners.size());
  }
  for (const reference::Wall& wall : room.walls) {
    obstacles.walls.push_back(
        {{static_cast<std::int32_t>(wall.a.x), static_cast<std::int32_t>(wall.a.y)},
         {static_cast<std::int32_t>(wall.b.x), static_cast<std::int32_t>(wall.b.y)}});
  }
  std::vector<IntPoint> points;
  for (const reference::Pt& p : sites) {
    points.push_back({static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y)});
  }
  const double reach = 1 + in.byte() % 8;
  const sensor_grid::exact::Candidate worst =
      sensor_grid::exact::worst_kth_in_sight(obstacles, points, k, reach);
  const reference::ReferenceWorst truth = reference::reference_worst(room, sites, k, true);
  constexpr double infinity = std::numeric_limits<double>::infinity();
  if (truth.none_in_sight) {
    if (worst.distance != infinity) __builtin_trap();
    return 0;
  }
  if (!(worst.distance < infinity)) __builtin_trap();
  using boost::multiprecision::cpp_rational;
  const cpp_rational d(worst.distance);
  const cpp_rational below(std::nextafter(worst.distance, 0.0));
  if (d * d < truth.squared || below * below >= truth.squared) __builtin_trap();
  return 0;
}
