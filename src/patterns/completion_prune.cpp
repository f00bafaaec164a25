#include "patterns/completion_prune.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "search/clipped_cells.h"
#include "search/region.h"

namespace sensor_grid {
namespace {

// The Voronoi cells of the sensors near one left out, measured from the corner of the room's
// bounding box, for the points of the floor that the sensor left out alone reached.
class GapFinder {
 public:
  GapFinder(const Room& room, float r)
      : room_(&room),
        r_(r),
        origin_{room.bounds().x0, room.bounds().y0},
        floor_(room.is_rectangle() ? Region() : Region({scaled(room.shape(), origin_, 1.0)})) {}

  // Whether, without sensors[k], some point of the floor lies farther than the range from every
  // other sensor: a point that rounds to single precision on the floor and is checked against
  // them all, so that the proof of the others could never cover the room.
  bool leaves_gap(std::span<const Sensor> sensors, std::size_t k) {
    const Sensor gone = sensors[k];
    if (is_gap(sensors, k, {gone.x, gone.y})) return true;
    // Only a sensor within twice the range of the one left out can take over a point it
    // reached and still reach it.
    const double reach2 = 4.0 * r_ * r_ * (1.0 + 1e-6);
    sites_.clear();
    std::vector<Point> far;
    for (std::size_t j = 0; j < sensors.size(); ++j) {
      if (j == k) continue;
      const Point p{sensors[j].x - origin_.x, sensors[j].y - origin_.y};
      const double dx = sensors[j].x - gone.x;
      const double dy = sensors[j].y - gone.y;
      (dx * dx + dy * dy <= reach2 ? sites_ : far).push_back(p);
    }
    const std::size_t near = sites_.size();
    sites_.insert(sites_.end(), far.begin(), far.end());
    build_cells(near);
    for (std::size_t c = 0; c < cells_.size(); ++c) {
      for (std::size_t ring = cells_.first_ring(c); ring < cells_.first_ring(c + 1); ++ring) {
        if (gap_in_ring(sensors, k, ring, sites_[c])) return true;
      }
    }
    return false;
  }

 private:
  void build_cells(std::size_t near) {
    if (floor_.empty()) {
      cells_.prepare(sites_, room_->length(), room_->breadth());
      cells_.build_part(sites_, 0, near, room_->length(), room_->breadth());
    } else {
      cells_.prepare(sites_, floor_.bounds().x1, floor_.bounds().y1);
      cells_.build_part(sites_, 0, near, floor_);
    }
  }

  // Whether a corner on the floor of the ring, or a point a little inside it towards `site`,
  // is a gap.
  bool gap_in_ring(std::span<const Sensor> sensors, std::size_t k, std::size_t ring,
                   const Point& site) const {
    const std::span<const Point> corners = cells_.ring(ring);
    const std::span<const unsigned char> on_floor = cells_.on_floor(ring);
    for (std::size_t v = 0; v < corners.size(); ++v) {
      const Point& corner = corners[v];
      const double dx = corner.x - site.x;
      const double dy = corner.y - site.y;
      if (on_floor[v] == 0 || dx * dx + dy * dy <= r_ * r_) continue;
      const Point inside{corner.x + 1e-3 * (site.x - corner.x),
                         corner.y + 1e-3 * (site.y - corner.y)};
      for (const Point& p : {corner, inside}) {
        if (is_gap(sensors, k, {p.x + origin_.x, p.y + origin_.y})) return true;
      }
    }
    return false;
  }

  // Whether `p`, rounded to single precision, lies on the floor and farther than the range
  // from every sensor but sensors[k], by more than rounding.
  bool is_gap(std::span<const Sensor> sensors, std::size_t k, Point p) const {
    const Point at{static_cast<float>(p.x), static_cast<float>(p.y)};
    if (!room_->contains(at)) return false;
    const double beyond2 = static_cast<double>(r_) * r_ * (1.0 + 1e-9);
    for (std::size_t j = 0; j < sensors.size(); ++j) {
      const double dx = sensors[j].x - at.x;
      const double dy = sensors[j].y - at.y;
      if (j != k && dx * dx + dy * dy <= beyond2) return false;
    }
    return true;
  }

  const Room* room_;
  double r_;
  Point origin_;
  Region floor_;
  ClippedCells cells_;
  std::vector<Point> sites_;
};

}  // namespace

void prune(float r, const Room& room, std::span<const Sensor> given, Completion& completion) {
  std::vector<Sensor>& added = completion.added;
  GapFinder gaps(room, r);
  for (std::size_t k = added.size(); k-- > 0;) {
    if (gaps.leaves_gap(joined(given, added), given.size() + k)) continue;
    std::vector<Sensor> fewer = added;
    fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(k));
    const Coverage without = prove_coverage(r, room, joined(given, fewer));
    if (without.covered) {
      added = std::move(fewer);
      completion.coverage = without;
    }
  }
}

}  // namespace sensor_grid
