#include "input/room_shape.h"

// Boost.Geometry 1.74 checks validity on coordinates rounded to a grid of 10^7 steps across the
// polygon, which lets walls cross unseen when the room is large beside its details; without
// that rescaling (the default of later versions) it works on the coordinates themselves. Every
// instantiation here is of this file's own point type.
#define BOOST_GEOMETRY_NO_ROBUSTNESS

#include <algorithm>
#include <boost/geometry/index/rtree.hpp>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/boost_geometry.h"
#include "core/exact_side.h"
#include "core/numbers.h"
#include "core/room_frame.h"
#include "input/rings.h"

namespace sensor_grid::shape {

// A corner that knows where it was given: its ring (0 for the outline, K for hole K) and its
// number in that ring, from 1, so that Boost.Geometry's findings can be told in the input's
// terms whatever it reorders.
struct Corner {
  double x = 0.0;
  double y = 0.0;
  std::uint32_t ring = 0;
  std::uint32_t number = 0;
};

}  // namespace sensor_grid::shape

BOOST_GEOMETRY_REGISTER_POINT_2D(sensor_grid::shape::Corner, double, boost::geometry::cs::cartesian,
                                 x, y)

namespace sensor_grid {
namespace {

namespace bg = boost::geometry;
using shape::Corner;
// The outline counterclockwise, the holes clockwise, rings open, as Room holds them.
using CornerPolygon = bg::model::polygon<Corner, false, false>;
using CornerRing = CornerPolygon::ring_type;

// A wall of a ring, between two corners as they were numbered.
struct Wall {
  std::size_t ring = 0;
  std::uint32_t from = 0;
  std::uint32_t to = 0;
};

std::string between(const Wall& wall) {
  return "between corners " + std::to_string(std::min(wall.from, wall.to)) + " and " +
         std::to_string(std::max(wall.from, wall.to));
}

// The first fault that Boost.Geometry's is_valid finds in a polygon or a lone ring, with what
// it tells of the place: a visitor in the manner of its failing_reason_policy.
template <typename Geometry>
class FaultRecorder {
 public:
  explicit FaultRecorder(const Geometry& geometry) : geometry_(geometry) {}

  bg::validity_failure_type failure() const { return failure_; }
  const std::optional<Corner>& spike() const { return spike_; }
  // The walls that meet where they should not, whether they cross (rather than touch), and
  // where, in the coordinates checked.
  const std::optional<std::pair<Wall, Wall>>& walls() const { return walls_; }
  bool cross() const { return cross_; }
  Point where() const { return where_; }

  template <bg::validity_failure_type Failure>
  bool apply() {
    return record(Failure);
  }

  template <bg::validity_failure_type Failure, typename Data>
  bool apply(const Data& data) {
    if constexpr (Failure == bg::failure_duplicate_points) {
      // Allowed, as Boost.Geometry's default policy allows them; none are left by now.
      return record(bg::no_failure);
    } else if constexpr (Failure == bg::failure_self_intersections) {
      record_turn(data);
    }
    return record(Failure);
  }

  template <bg::validity_failure_type Failure, typename Data1, typename Data2>
  bool apply(const Data1& /*is_linear*/, const Data2& point) {
    if constexpr (Failure == bg::failure_spikes) spike_ = point;
    return record(Failure);
  }

 private:
  bool record(bg::validity_failure_type failure) {
    failure_ = failure;
    return failure == bg::no_failure;
  }

  template <typename Turns>
  void record_turn(const Turns& turns) {
    // The first turn that makes the geometry invalid: holes may touch at a point.
    auto turn = std::find_if(turns.begin(), turns.end(), [](const auto& t) {
      return !bg::detail::is_valid::is_acceptable_turn<Geometry>::apply(t);
    });
    if (turn == turns.end()) turn = turns.begin();
    if (turn == turns.end()) return;
    walls_ = {wall(turn->operations[0].seg_id), wall(turn->operations[1].seg_id)};
    cross_ = turn->method == bg::detail::overlay::method_crosses;
    where_ = {bg::get<0>(turn->point), bg::get<1>(turn->point)};
  }

  const CornerRing& ring(const bg::segment_identifier& id) const {
    if constexpr (std::is_same_v<Geometry, CornerRing>) {
      return geometry_;
    } else {
      return id.ring_index < 0 ? geometry_.outer()
                               : geometry_.inners()[static_cast<std::size_t>(id.ring_index)];
    }
  }

  Wall wall(const bg::segment_identifier& id) const {
    const CornerRing& corners = ring(id);
    const auto k = static_cast<std::size_t>(id.segment_index);
    const Corner& from = corners[k % corners.size()];
    const Corner& to = corners[(k + 1) % corners.size()];
    return {from.ring, from.number, to.number};
  }

  const Geometry& geometry_;
  bg::validity_failure_type failure_ = bg::no_failure;
  std::optional<Corner> spike_;
  std::optional<std::pair<Wall, Wall>> walls_;
  bool cross_ = false;
  Point where_;
};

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
      : rings_(std::move(rings)), origin_(origin), typed_(std::move(typed)) {}

  RoomReading run() {
    if (rings_.empty()) return {{}, "the room has no area: its polygon has no rings"};
    for (std::size_t r = 0; r < rings_.size(); ++r) {
      if (std::string refusal = ring_refusal(r); !refusal.empty()) return {{}, refusal};
    }
    scale_ = scale_exponent();
    for (std::size_t r = 0; r < rings_.size(); ++r) {
      (r == 0 ? polygon_.outer() : polygon_.inners().emplace_back()) = corners(r);
    }
    const std::size_t rings = rings_.size();
    std::vector<std::size_t> sizes;
    for (std::size_t r = 0; r < rings; ++r) sizes.push_back(ring(r).size());
    try {
      bg::correct(polygon_);
      // Boost.Geometry takes for one two corners it cannot tell apart, and drops one.
      for (std::size_t r = 0; r < rings; ++r) {
        if (ring(r).size() != sizes[r]) return {{}, too_fine(r)};
      }
      FaultRecorder<CornerPolygon> faults(polygon_);
      if (!bg::is_valid(polygon_, faults, bg::default_strategy())) {
        return {{}, fault_message(faults)};
      }
    } catch (const std::exception& error) {
      return {{}, std::string("the room's walls could not be checked: ") + error.what()};
    }
    for (std::size_t r = 0; r < rings; ++r) {
      if (turn_of(ring(r)) != (r == 0 ? 1 : -1)) return {{}, too_fine(r)};
    }
    Polygon shape{points_of(polygon_.outer()), {}};
    for (const CornerRing& hole : polygon_.inners()) shape.holes.push_back(points_of(hole));
    Polygon typed;
    if (!typed_.empty()) {
      typed.outline = points_of(polygon_.outer(), typed_);
      for (const CornerRing& hole : polygon_.inners())
        typed.holes.push_back(points_of(hole, typed_));
    }
    RoomReading result{Room::polygon(std::move(shape), origin_, typed_.empty() ? nullptr : &typed),
                       {}};
    if (!(result.room.area() > 0.0)) result.refusal = "the room has no area";
    return result;
  }

 private:
  std::string ring_refusal(std::size_t r) const {
    const Ring& ring = rings_[r];
    if (ring.empty()) return ring_name(r) + " has no corners";
    if (ring.front() != ring.back()) {
      return ring_name(r) + " is not closed: its last corner " + shown_point(ring.back()) +
             " is not its first " + shown_point(ring.front());
    }
    Ring distinct = ring;
    std::sort(distinct.begin(), distinct.end(), [](const Point& a, const Point& b) {
      return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    if (std::unique(distinct.begin(), distinct.end()) - distinct.begin() < 3) {
      if (r < typed_.size()) {
        Ring as_typed = typed_[r];
        std::sort(as_typed.begin(), as_typed.end(), [](const Point& a, const Point& b) {
          return a.x < b.x || (a.x == b.x && a.y < b.y);
        });
        if (std::unique(as_typed.begin(), as_typed.end()) - as_typed.begin() >= 3) {
          return ring_name(r) + " has fewer than three distinct corners in single precision: " +
                 "its corners lie closer together than it tells apart in a room of this size";
        }
      }
      return ring_name(r) + " has fewer than three distinct corners";
    }
    return {};
  }

  // The power of two that brings the extent of the rings between 2^30 and 2^31.
  int scale_exponent() const {
    Box box{rings_[0][0].x, rings_[0][0].y, rings_[0][0].x, rings_[0][0].y};
    for (const Ring& ring : rings_) {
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
    const Ring& ring = rings_[r];
    CornerRing result;
    for (std::size_t k = 0; k + 1 < ring.size(); ++k) {
      if (result.empty() || ring[k] != point(result.back())) {
        result.push_back({std::ldexp(ring[k].x, scale_), std::ldexp(ring[k].y, scale_),
                          static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(k + 1)});
      }
    }
    while (point(result.back()) == point(result.front())) result.pop_back();
    return result;
  }

  // The corner as it was given.
  const Point& point(const Corner& corner) const { return rings_[corner.ring][corner.number - 1]; }

  const CornerRing& ring(std::size_t r) const {
    return r == 0 ? polygon_.outer() : polygon_.inners()[r - 1];
  }

  static std::string too_fine(std::size_t r) {
    return ring_name(r) + " has details too small beside the room's size to be checked";
  }

  // Which way a ring runs, exactly: 1 counterclockwise, -1 clockwise, from the turn at its
  // lowest corner (the leftmost of the lowest), where a simple ring cannot run straight on.
  int turn_of(const CornerRing& ring) const {
    const auto lower = [&](const Corner& a, const Corner& b) {
      return point(a).y < point(b).y || (point(a).y == point(b).y && point(a).x < point(b).x);
    };
    const auto low =
        static_cast<std::size_t>(std::min_element(ring.begin(), ring.end(), lower) - ring.begin());
    return side_of(point(ring[(low + ring.size() - 1) % ring.size()]), point(ring[low]),
                   point(ring[(low + 1) % ring.size()]));
  }

  Ring points_of(const CornerRing& ring) const { return points_of(ring, rings_); }

  // The corners of `ring` as `rings` give them.
  static Ring points_of(const CornerRing& ring, const std::vector<Ring>& rings) {
    Ring points;
    points.reserve(ring.size());
    for (const Corner& corner : ring) points.push_back(rings[corner.ring][corner.number - 1]);
    return points;
  }

  // A point of the room's frame as it stands in the building, as messages show it.
  std::string shown_point(double x, double y) const {
    char text[2 * max_placed_chars + 4];
    char* end = text;
    *end++ = '(';
    end = format_placed(end, static_cast<float>(x), origin_.x);
    *end++ = ',';
    *end++ = ' ';
    end = format_placed(end, static_cast<float>(y), origin_.y);
    *end++ = ')';
    return {text, end};
  }

  std::string shown_point(const Point& p) const { return shown_point(p.x, p.y); }

  template <typename Geometry>
  std::string fault_message(const FaultRecorder<Geometry>& faults) const {
    switch (faults.failure()) {
      case bg::failure_self_intersections:
        if (faults.walls()) return crossing_message(faults);
        break;
      case bg::failure_spikes:
        if (const auto& spike = faults.spike()) {
          return ring_name(spike->ring) + " has a spike at corner " +
                 std::to_string(spike->number) + " " + shown_point(point(*spike)) +
                 ", where its walls turn back on themselves";
        }
        break;
      case bg::failure_wrong_orientation:
        return misoriented_message();
      case bg::failure_interior_rings_outside:
        return hole_outside_message();
      case bg::failure_nested_interior_rings:
        return nested_hole_message();
      case bg::failure_disconnected_interior:
        return "the holes cut the floor into separate pieces";
      case bg::failure_few_points:
      case bg::failure_wrong_topological_dimension:
        return no_area_message();
      default:
        break;
    }
    return "the room is not a valid polygon (Boost.Geometry: " +
           std::string(bg::validity_failure_type_message(faults.failure())) + ")";
  }

  // The message for walls that meet where they should not.
  template <typename Geometry>
  std::string crossing_message(const FaultRecorder<Geometry>& faults) const {
    auto [a, b] = *faults.walls();
    const auto order = [](const Wall& w) { return std::pair(w.ring, std::min(w.from, w.to)); };
    if (order(a) > order(b)) std::swap(a, b);
    const std::string verb = faults.cross() ? " crosses" : " touches";
    const std::string at = " at " + shown_point(std::ldexp(faults.where().x, -scale_),
                                                std::ldexp(faults.where().y, -scale_));
    if (a.ring == b.ring) {
      return ring_name(a.ring) + verb + " itself" + at + ", where its wall " + between(a) +
             " meets its wall " + between(b);
    }
    if (a.ring == 0) {
      return ring_name(b.ring) + verb + " the outline" + at + ", where its wall " + between(b) +
             " meets the outline's wall " + between(a);
    }
    return "holes " + std::to_string(a.ring) + " and " + std::to_string(b.ring) +
           (faults.cross() ? " overlap" : " touch") + at + ", where the wall of hole " +
           std::to_string(a.ring) + " " + between(a) + " meets the wall of hole " +
           std::to_string(b.ring) + " " + between(b);
  }

  // A ring that correct could not orient has walls that cancel each other's area: it crosses
  // itself, as Boost.Geometry finds when it checks that ring alone.
  std::string misoriented_message() const {
    for (std::size_t r = 0; r <= polygon_.inners().size(); ++r) {
      const CornerRing& ring = r == 0 ? polygon_.outer() : polygon_.inners()[r - 1];
      const double area = bg::area(ring);
      if (r == 0 ? area > 0 : area < 0) continue;
      FaultRecorder<CornerRing> faults(ring);
      if (!bg::is_valid(ring, faults, bg::default_strategy()) &&
          faults.failure() == bg::failure_self_intersections && faults.walls()) {
        return crossing_message(faults);
      }
      return ring_name(r) + " has no area";
    }
    return "the room's walls could not be put in order";
  }

  // The first hole whose first corner is not on the floor of the outline alone, as
  // Boost.Geometry finds a hole outside.
  std::string hole_outside_message() const {
    const Room outline = Room::polygon({points_of(polygon_.outer()), {}});
    for (const CornerRing& hole : polygon_.inners()) {
      if (!outline.contains(point(hole.front()))) {
        return ring_name(hole.front().ring) + " lies outside the outline";
      }
    }
    return "a hole lies outside the outline";
  }

  // The first hole that lies inside another.
  std::string nested_hole_message() const {
    using Entry = std::pair<bg::model::box<Corner>, std::size_t>;
    std::vector<Entry> boxes;
    for (std::size_t k = 0; k < polygon_.inners().size(); ++k) {
      boxes.emplace_back(bg::return_envelope<bg::model::box<Corner>>(polygon_.inners()[k]), k);
    }
    const bg::index::rtree<Entry, bg::index::rstar<16>> tree(boxes);
    for (std::size_t inner = 0; inner < polygon_.inners().size(); ++inner) {
      const Corner& corner = polygon_.inners()[inner].front();
      std::vector<Entry> around;
      tree.query(bg::index::intersects(corner), std::back_inserter(around));
      for (const auto& [box, other] : around) {
        if (other == inner) continue;
        // The other hole, turned counterclockwise, as a room of its own.
        Ring outer = points_of(polygon_.inners()[other]);
        std::reverse(outer.begin(), outer.end());
        if (Room::polygon({std::move(outer), {}}).contains(point(corner))) {
          return "hole " + std::to_string(inner + 1) + " lies inside hole " +
                 std::to_string(other + 1);
        }
      }
    }
    return "a hole lies inside another";
  }

  // The first ring that encloses no area.
  std::string no_area_message() const {
    for (const CornerRing& hole : polygon_.inners()) {
      if (bg::area(hole) == 0) return ring_name(hole.front().ring) + " has no area";
    }
    return "the room has no area";
  }

  std::vector<Ring> rings_;
  Point origin_;
  // The corners as typed, ring by ring as rings_; empty when they are rings_ themselves.
  std::vector<Ring> typed_;
  int scale_ = 0;
  CornerPolygon polygon_;
};

}  // namespace

RoomReading room_from_rings(std::vector<Ring> rings, Point origin, std::vector<Ring> typed) {
  return ShapeCheck(std::move(rings), origin, std::move(typed)).run();
}

}  // namespace sensor_grid
