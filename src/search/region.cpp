#include "search/region.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "core/boost_geometry.h"

namespace sensor_grid {
namespace {

// The point of the segment from `a` to `b` nearest to `p`.
Point nearest_on_segment(Point a, Point b, Point p) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  if (length2 == 0.0) return a;
  const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
  if (t == 1.0) return b;
  return {a.x + t * dx, a.y + t * dy};
}

double distance2(Point a, Point b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return dx * dx + dy * dy;
}

template <class Visit>
void each_ring(const std::vector<Polygon>& pieces, Visit visit) {
  for (const Polygon& piece : pieces) {
    visit(piece.outline);
    for (const Ring& hole : piece.holes) visit(hole);
  }
}

}  // namespace

Region::Region(std::vector<Polygon> pieces) : pieces_(std::move(pieces)) {
  std::size_t walls = 0;
  bool first = true;
  each_ring(pieces_, [&](const Ring& ring) {
    walls += ring.size();
    for (const Point& p : ring) {
      if (first) bounds_ = {p.x, p.y, p.x, p.y};
      first = false;
      bounds_ = {std::min(bounds_.x0, p.x), std::min(bounds_.y0, p.y), std::max(bounds_.x1, p.x),
                 std::max(bounds_.y1, p.y)};
    }
  });
  if (walls == 0) {
    pieces_.clear();
    return;
  }
  const auto bands = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(walls))));
  band_height_ =
      bounds_.y1 > bounds_.y0 ? (bounds_.y1 - bounds_.y0) / static_cast<double>(bands) : 1.0;
  band_start_.assign(bands + 1, 0);
  const auto each_wall = [&](auto visit) {
    each_ring(pieces_, [&](const Ring& ring) {
      for (std::size_t k = 0; k < ring.size(); ++k) visit(ring[k], ring[(k + 1) % ring.size()]);
    });
  };
  each_wall([&](Point a, Point b) {
    for (std::size_t k = band_of(std::min(a.y, b.y)); k <= band_of(std::max(a.y, b.y)); ++k) {
      ++band_start_[k + 1];
    }
  });
  for (std::size_t k = 1; k <= bands; ++k) band_start_[k] += band_start_[k - 1];
  band_walls_.resize(band_start_[bands]);
  std::vector<std::size_t> fill(band_start_.begin(), band_start_.end() - 1);
  each_wall([&](Point a, Point b) {
    for (std::size_t k = band_of(std::min(a.y, b.y)); k <= band_of(std::max(a.y, b.y)); ++k) {
      band_walls_[fill[k]++] = {a, b};
    }
  });
}

void Region::cut_into_tiles(double side) {
  FlaggedRings rings;
  std::vector<unsigned char> walls;
  each_ring(pieces_, [&](const Ring& ring) {
    walls.assign(ring.size(), 1);
    rings.add(ring, walls);
  });
  tiles_ = FloorTiles(rings, bounds_, side);
}

std::size_t Region::band_of(double y) const {
  const double k = std::floor((y - bounds_.y0) / band_height_);
  const auto last = static_cast<double>(band_start_.size() - 2);
  return static_cast<std::size_t>(std::clamp(k, 0.0, last));
}

double Region::area() const {
  double sum = 0.0;
  each_ring(pieces_, [&](const Ring& ring) { sum += twice_signed_area(ring); });
  return sum / 2.0;
}

bool Region::contains(Point p) const {
  if (pieces_.empty() || p.x < bounds_.x0 || p.x > bounds_.x1 || p.y < bounds_.y0 ||
      p.y > bounds_.y1) {
    return false;
  }
  if (const std::optional<bool> inside = tiles_.contains(p)) return *inside;
  const std::size_t band = band_of(p.y);
  bool inside = false;
  for (std::size_t w = band_start_[band]; w < band_start_[band + 1]; ++w) {
    const int meets = ray_meets(band_walls_[w].a, band_walls_[w].b, p);
    if (meets == 2) return true;
    if (meets == 1) inside = !inside;
  }
  return inside;
}

Point Region::nearest(Point p) const {
  if (pieces_.empty() || contains(p)) return p;
  const std::size_t bands = band_start_.size() - 1;
  const std::size_t home = band_of(p.y);
  double best = std::numeric_limits<double>::infinity();
  Point nearest = p;
  const auto search_band = [&](std::size_t k) {
    for (std::size_t w = band_start_[k]; w < band_start_[k + 1]; ++w) {
      const Point q = nearest_on_segment(band_walls_[w].a, band_walls_[w].b, p);
      const double d = distance2(q, p);
      if (d < best) {
        best = d;
        nearest = q;
      }
    }
  };
  // Bands outwards from p's own, while a band could hold a nearer wall.
  search_band(home);
  for (std::size_t step = 1; step < bands; ++step) {
    bool any = false;
    if (home >= step) {
      const std::size_t k = home - step;
      const double gap =
          std::max(0.0, p.y - (bounds_.y0 + static_cast<double>(k + 1) * band_height_));
      if (gap * gap <= best) {
        search_band(k);
        any = true;
      }
    }
    if (home + step < bands) {
      const std::size_t k = home + step;
      const double gap = std::max(0.0, bounds_.y0 + static_cast<double>(k) * band_height_ - p.y);
      if (gap * gap <= best) {
        search_band(k);
        any = true;
      }
    }
    if (!any) break;
  }
  return nearest;
}

bool Region::walls_meet(const Box& box) const {
  if (pieces_.empty() || box.x1 < bounds_.x0 || box.x0 > bounds_.x1 || box.y1 < bounds_.y0 ||
      box.y0 > bounds_.y1) {
    return false;
  }
  if (!tiles_.empty()) return tiles_.walls_meet(box);
  for (std::size_t k = band_of(box.y0); k <= band_of(box.y1); ++k) {
    for (std::size_t w = band_start_[k]; w < band_start_[k + 1]; ++w) {
      if (segment_meets(band_walls_[w].a, band_walls_[w].b, box)) return true;
    }
  }
  return false;
}

std::vector<Polygon> shrink(const Polygon& floor, double distance) {
  namespace bg = boost::geometry;
  // No point of the floor lies farther than half its narrower extent from every wall: a
  // distance beyond that leaves nothing, and is not handed to the buffer, whose arithmetic
  // overflows far beyond the floor.
  double x0 = floor.outline.front().x, x1 = x0, y0 = floor.outline.front().y, y1 = y0;
  for (const Point& p : floor.outline) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  if (!(distance <= std::min(x1 - x0, y1 - y0) / 2.0)) return {};
  BoostMultiPolygon in;
  in.push_back(to_boost(floor));
  BoostMultiPolygon out;
  // Mitred joins: at an inner corner of the floor the offset keeps the sharp corner of the two
  // offset walls, farther from the corner than `distance`, where a round join's chords would
  // cut into the circle about it.
  bg::buffer(in, out, bg::strategy::buffer::distance_symmetric<double>(-distance),
             bg::strategy::buffer::side_straight(), bg::strategy::buffer::join_miter(),
             bg::strategy::buffer::end_flat(), bg::strategy::buffer::point_square());
  std::vector<Polygon> pieces;
  for (const BoostPolygon& piece : out) {
    if (piece.outer().size() < 3 || !(bg::area(piece) > 0.0)) continue;
    Polygon polygon = from_boost(piece);
    // Boost closes nothing here, but may repeat the first corner at the end of a ring.
    const auto open = [](Ring& ring) {
      if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
    };
    open(polygon.outline);
    for (Ring& hole : polygon.holes) open(hole);
    pieces.push_back(std::move(polygon));
  }
  return pieces;
}

std::vector<Polygon> simplified(const std::vector<Polygon>& pieces, double tolerance) {
  namespace bg = boost::geometry;
  const auto simpler = [&](const Ring& ring) {
    // As a line from the first corner round to it again, whose ends the simplification keeps.
    bg::model::linestring<Point> closed(ring.begin(), ring.end());
    closed.push_back(ring.front());
    bg::model::linestring<Point> out;
    bg::simplify(closed, out, tolerance);
    if (out.size() > 1 && out.front() == out.back()) out.pop_back();
    return out.size() >= 3 ? Ring(out.begin(), out.end()) : ring;
  };
  std::vector<Polygon> result;
  for (const Polygon& piece : pieces) {
    Polygon polygon{simpler(piece.outline), {}};
    for (const Ring& hole : piece.holes) polygon.holes.push_back(simpler(hole));
    result.push_back(std::move(polygon));
  }
  return result;
}

std::size_t corner_count(const std::vector<Polygon>& pieces) {
  std::size_t corners = 0;
  for (const Polygon& piece : pieces) {
    corners += piece.outline.size();
    for (const Ring& hole : piece.holes) corners += hole.size();
  }
  return corners;
}

Polygon scaled(const Polygon& polygon, Point origin, double unit) {
  const auto scale = [&](const Ring& ring) {
    Ring result;
    result.reserve(ring.size());
    for (const Point& p : ring)
      result.push_back({(p.x - origin.x) / unit, (p.y - origin.y) / unit});
    return result;
  };
  Polygon result{scale(polygon.outline), {}};
  for (const Ring& hole : polygon.holes) result.holes.push_back(scale(hole));
  return result;
}

}  // namespace sensor_grid
