#include "input/room_shape.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "core/exact_side.h"
#include "input/rings.h"
#include "input/room_corners.h"
#include "input/shape_faults.h"

namespace sensor_grid {
namespace {

using shape::Corner;
using shape::CornerRing;
using shape::CornerRings;
namespace bg = boost::geometry;

// How many distinct corners `ring` has.
std::size_t distinct_corners(Ring ring) {
  std::sort(ring.begin(), ring.end(),
            [](const Point& a, const Point& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  return static_cast<std::size_t>(std::unique(ring.begin(), ring.end()) - ring.begin());
}

// Checks the rings of a room: each closed and of three distinct corners, then, through
// Boost.Geometry, oriented and valid. Boost.Geometry is given the rings scaled by a power of
// two, exactly, to an extent between 2^30 and 2^31, the size its tolerances suit (it widens
// the boxes of sections of walls by 0.001 to find their crossings, and takes numbers within
// 2^-52 of each other, or of 0 when below 1, as equal), so that any room from 1e-45 to 3.4e38
// m across is checked alike, and no product of coordinates overflows or underflows. Details
// far below those tolerances, such as a wall 10^-30 of the room's size long, are beyond its
// judgement: a room whose corners it merged, or whose rings it oriented wrongly by the exact
// test, is refused.
class ShapeCheck {
 public:
  ShapeCheck(std::vector<Ring> rings, Point origin, std::vector<Ring> typed)
      : shape_{std::move(rings), origin, std::move(typed), 0, {}} {}

  RoomReading run() {
    const std::vector<Ring>& rings = shape_.rings;
    if (rings.empty()) return {{}, "the room has no area: its polygon has no rings"};
    for (std::size_t r = 0; r < rings.size(); ++r) {
      if (std::string refusal = ring_refusal(r); !refusal.empty()) return {{}, refusal};
    }
    shape_.scale = scale_exponent();
    for (std::size_t r = 0; r < rings.size(); ++r) {
      (r == 0 ? shape_.polygon.outer() : shape_.polygon.inners().emplace_back()) = corners(r);
    }
    if (std::string refusal = checked(); !refusal.empty()) return {{}, refusal};
    for (std::size_t r = 0; r < rings.size(); ++r) {
      if (turn_of(shape_.ring(r)) != (r == 0 ? 1 : -1)) return {{}, too_fine(r)};
    }
    return room();
  }

 private:
  std::string ring_refusal(std::size_t r) const {
    const Ring& ring = shape_.rings[r];
    if (ring.empty()) return ring_name(r) + " has no corners";
    if (ring.front() != ring.back()) {
      return ring_name(r) + " is not closed: its last corner " + shape_.shown_point(ring.back()) +
             " is not its first " + shape_.shown_point(ring.front());
    }
    if (distinct_corners(ring) < 3) {
      if (r < shape_.typed.size() && distinct_corners(shape_.typed[r]) >= 3) {
        return ring_name(r) + " has fewer than three distinct corners in single precision: " +
               "its corners lie closer together than it tells apart in a room of this size";
      }
      return ring_name(r) + " has fewer than three distinct corners";
    }
    return {};
  }

  // The power of two that brings the extent of the rings between 2^30 and 2^31.
  int scale_exponent() const {
    const std::vector<Ring>& rings = shape_.rings;
    Box box{rings[0][0].x, rings[0][0].y, rings[0][0].x, rings[0][0].y};
    for (const Ring& ring : rings) {
      for (const Point& p : ring) {
        box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x),
               std::max(box.y1, p.y)};
      }
    }
    int exponent = 0;
    std::frexp(std::max(box.x1 - box.x0, box.y1 - box.y0), &exponent);
    return 31 - exponent;
  }

  // Ring `r` scaled and open, without its closing corner or a corner repeated at once.
  CornerRing corners(std::size_t r) const {
    const Ring& ring = shape_.rings[r];
    CornerRing result;
    for (std::size_t k = 0; k + 1 < ring.size(); ++k) {
      if (result.empty() || ring[k] != shape_.point(result.back())) {
        result.push_back({std::ldexp(ring[k].x, shape_.scale), std::ldexp(ring[k].y, shape_.scale),
                          static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(k + 1)});
      }
    }
    while (shape_.point(result.back()) == shape_.point(result.front())) result.pop_back();
    return result;
  }

  // Orients the rings and checks them through Boost.Geometry: why the room is refused, or
  // nothing.
  std::string checked() {
    const std::size_t rings = shape_.rings.size();
    std::vector<std::size_t> sizes;
    for (std::size_t r = 0; r < rings; ++r) sizes.push_back(shape_.ring(r).size());
    try {
      bg::correct(shape_.polygon);
      // Boost.Geometry takes for one two corners it cannot tell apart, and drops one.
      for (std::size_t r = 0; r < rings; ++r) {
        if (shape_.ring(r).size() != sizes[r]) return too_fine(r);
      }
      return shape::polygon_fault(shape_);
    } catch (const std::exception& error) {
      return std::string("the room's walls could not be checked: ") + error.what();
    }
  }

  static std::string too_fine(std::size_t r) {
    return ring_name(r) + " has details too small beside the room's size to be checked";
  }

  // Which way a ring runs, exactly: 1 counterclockwise, -1 clockwise, from the turn at its
  // lowest corner (the leftmost of the lowest), where a simple ring cannot run straight on.
  int turn_of(const CornerRing& ring) const {
    const auto lower = [&](const Corner& a, const Corner& b) {
      const Point& p = shape_.point(a);
      const Point& q = shape_.point(b);
      return p.y < q.y || (p.y == q.y && p.x < q.x);
    };
    const auto low =
        static_cast<std::size_t>(std::min_element(ring.begin(), ring.end(), lower) - ring.begin());
    return side_of(shape_.point(ring[(low + ring.size() - 1) % ring.size()]),
                   shape_.point(ring[low]), shape_.point(ring[(low + 1) % ring.size()]));
  }

  // The room of the checked rings, in the order Boost.Geometry put them, with the corners as
  // typed when there are any.
  RoomReading room() const {
    const auto& polygon = shape_.polygon;
    Polygon given{shape_.points_of(polygon.outer()), {}};
    for (const CornerRing& hole : polygon.inners()) given.holes.push_back(shape_.points_of(hole));
    Polygon typed;
    if (!shape_.typed.empty()) {
      typed.outline = CornerRings::points_of(polygon.outer(), shape_.typed);
      for (const CornerRing& hole : polygon.inners()) {
        typed.holes.push_back(CornerRings::points_of(hole, shape_.typed));
      }
    }
    RoomReading result{
        Room::polygon(std::move(given), shape_.origin, shape_.typed.empty() ? nullptr : &typed),
        {}};
    if (!(result.room.area() > 0.0)) result.refusal = "the room has no area";
    return result;
  }

  CornerRings shape_;
};

}  // namespace

RoomReading room_from_rings(std::vector<Ring> rings, Point origin, std::vector<Ring> typed) {
  return ShapeCheck(std::move(rings), origin, std::move(typed)).run();
}

}  // namespace sensor_grid
