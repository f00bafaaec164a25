#include "input/shape_faults.h"

#include <algorithm>
#include <boost/geometry/index/rtree.hpp>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/room.h"
#include "input/rings.h"

namespace sensor_grid::shape {
namespace {

// Boost.Geometry tells where walls meet only through the turns that is_valid hands its visitor,
// and no public interface says which of those turns make a polygon invalid (holes may touch at
// a point) or whether walls cross rather than touch there: these two ask its own checks, the
// one place that this reader uses Boost.Geometry's internals.
template <typename Geometry, typename Turn>
bool acceptable_turn(const Turn& turn) {
  return bg::detail::is_valid::is_acceptable_turn<Geometry>::apply(turn);
}

template <typename Turn>
bool walls_cross(const Turn& turn) {
  return turn.method == bg::detail::overlay::method_crosses;
}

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
    // The first turn that makes the geometry invalid.
    auto turn = std::find_if(turns.begin(), turns.end(),
                             [](const auto& t) { return !acceptable_turn<Geometry>(t); });
    if (turn == turns.end()) turn = turns.begin();
    if (turn == turns.end()) return;
    walls_ = {wall(turn->operations[0].seg_id), wall(turn->operations[1].seg_id)};
    cross_ = walls_cross(*turn);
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

// The message for walls that meet where they should not.
template <typename Geometry>
std::string crossing_message(const CornerRings& shape, const FaultRecorder<Geometry>& faults) {
  auto [a, b] = *faults.walls();
  const auto order = [](const Wall& w) { return std::pair(w.ring, std::min(w.from, w.to)); };
  if (order(a) > order(b)) std::swap(a, b);
  const std::string verb = faults.cross() ? " crosses" : " touches";
  const std::string at = " at " + shape.shown_point(std::ldexp(faults.where().x, -shape.scale),
                                                    std::ldexp(faults.where().y, -shape.scale));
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
std::string misoriented_message(const CornerRings& shape) {
  for (std::size_t r = 0; r <= shape.polygon.inners().size(); ++r) {
    const CornerRing& ring = shape.ring(r);
    const double area = bg::area(ring);
    if (r == 0 ? area > 0 : area < 0) continue;
    FaultRecorder<CornerRing> faults(ring);
    if (!bg::is_valid(ring, faults, bg::default_strategy()) &&
        faults.failure() == bg::failure_self_intersections && faults.walls()) {
      return crossing_message(shape, faults);
    }
    return ring_name(r) + " has no area";
  }
  return "the room's walls could not be put in order";
}

// The first hole whose first corner is not on the floor of the outline alone, as
// Boost.Geometry finds a hole outside.
std::string hole_outside_message(const CornerRings& shape) {
  const Room outline = Room::polygon({shape.points_of(shape.polygon.outer()), {}});
  for (const CornerRing& hole : shape.polygon.inners()) {
    if (!outline.contains(shape.point(hole.front()))) {
      return ring_name(hole.front().ring) + " lies outside the outline";
    }
  }
  return "a hole lies outside the outline";
}

// The first hole that lies inside another.
std::string nested_hole_message(const CornerRings& shape) {
  const auto& holes = shape.polygon.inners();
  using Entry = std::pair<bg::model::box<Corner>, std::size_t>;
  std::vector<Entry> boxes;
  for (std::size_t k = 0; k < holes.size(); ++k) {
    boxes.emplace_back(bg::return_envelope<bg::model::box<Corner>>(holes[k]), k);
  }
  const bg::index::rtree<Entry, bg::index::rstar<16>> tree(boxes);
  for (std::size_t inner = 0; inner < holes.size(); ++inner) {
    const Corner& corner = holes[inner].front();
    std::vector<Entry> around;
    tree.query(bg::index::intersects(corner), std::back_inserter(around));
    for (const auto& [box, other] : around) {
      if (other == inner) continue;
      // The other hole, turned counterclockwise, as a room of its own.
      Ring outer = shape.points_of(holes[other]);
      std::reverse(outer.begin(), outer.end());
      if (Room::polygon({std::move(outer), {}}).contains(shape.point(corner))) {
        return "hole " + std::to_string(inner + 1) + " lies inside hole " +
               std::to_string(other + 1);
      }
    }
  }
  return "a hole lies inside another";
}

// The first ring that encloses no area.
std::string no_area_message(const CornerRings& shape) {
  for (const CornerRing& hole : shape.polygon.inners()) {
    if (bg::area(hole) == 0) return ring_name(hole.front().ring) + " has no area";
  }
  return "the room has no area";
}

std::string fault_message(const CornerRings& shape, const FaultRecorder<CornerPolygon>& faults) {
  switch (faults.failure()) {
    case bg::failure_self_intersections:
      if (faults.walls()) return crossing_message(shape, faults);
      break;
    case bg::failure_spikes:
      if (const auto& spike = faults.spike()) {
        return ring_name(spike->ring) + " has a spike at corner " + std::to_string(spike->number) +
               " " + shape.shown_point(shape.point(*spike)) +
               ", where its walls turn back on themselves";
      }
      break;
    case bg::failure_wrong_orientation:
      return misoriented_message(shape);
    case bg::failure_interior_rings_outside:
      return hole_outside_message(shape);
    case bg::failure_nested_interior_rings:
      return nested_hole_message(shape);
    case bg::failure_disconnected_interior:
      return "the holes cut the floor into separate pieces";
    case bg::failure_few_points:
    case bg::failure_wrong_topological_dimension:
      return no_area_message(shape);
    default:
      break;
  }
  return "the room is not a valid polygon (Boost.Geometry: " +
         std::string(bg::validity_failure_type_message(faults.failure())) + ")";
}

}  // namespace

std::string polygon_fault(const CornerRings& shape) {
  FaultRecorder<CornerPolygon> faults(shape.polygon);
  if (bg::is_valid(shape.polygon, faults, bg::default_strategy())) return {};
  return fault_message(shape, faults);
}

}  // namespace sensor_grid::shape
