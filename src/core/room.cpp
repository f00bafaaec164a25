#include "core/room.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/exact_side.h"
#include "core/hypotenuse.h"
#include "core/numbers.h"

namespace sensor_grid {
namespace {

double ring_length(const Ring& ring) {
  double sum = 0.0;
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const Point& a = ring[k];
    const Point& b = ring[(k + 1) % ring.size()];
    sum += hypotenuse(b.x - a.x, b.y - a.y);
  }
  return sum;
}

// Whether `p` lies on the segment from `a` to `b`.
bool on_segment(Point a, Point b, Point p) {
  return side_of(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
         std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

}  // namespace

Room Room::rectangle(float length, float breadth) {
  Room room;
  room.length_ = length;
  room.breadth_ = breadth;
  room.shape_.outline = {{0.0, 0.0}, {length, 0.0}, {length, breadth}, {0.0, breadth}};
  room.bounds_ = {0.0, 0.0, length, breadth};
  return room;
}

Room Room::with_sight(std::vector<WallSegment> walls) const {
  Room room = *this;
  room.sight_ = std::make_shared<const std::vector<WallSegment>>(std::move(walls));
  return room;
}

Room Room::without_sight() const {
  Room room = *this;
  room.sight_.reset();
  return room;
}

Room::WallBands Room::bands_of(const Polygon& shape, const Box& box) {
  WallBands bands;
  std::size_t walls = shape.outline.size();
  for (const Ring& hole : shape.holes) walls += hole.size();
  const auto count = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(walls))));
  bands.y0 = box.y0;
  bands.height = box.y1 > box.y0 ? (box.y1 - box.y0) / static_cast<double>(count) : 1.0;
  const auto band_of = [&](double y) {
    const double k = std::floor((y - bands.y0) / bands.height);
    return static_cast<std::size_t>(std::clamp(k, 0.0, static_cast<double>(count - 1)));
  };
  // Each wall in every band that its heights reach: counted first, then placed.
  std::vector<std::size_t> sizes(count + 1, 0);
  const auto each_wall = [&](auto visit) {
    const auto ring = [&](const Ring& corners) {
      for (std::size_t k = 0; k < corners.size(); ++k) {
        visit(corners[k], corners[(k + 1) % corners.size()]);
      }
    };
    ring(shape.outline);
    for (const Ring& hole : shape.holes) ring(hole);
  };
  each_wall([&](Point a, Point b) {
    for (std::size_t k = band_of(std::min(a.y, b.y)); k <= band_of(std::max(a.y, b.y)); ++k) {
      ++sizes[k + 1];
    }
  });
  for (std::size_t k = 1; k <= count; ++k) sizes[k] += sizes[k - 1];
  bands.start = sizes;
  bands.walls.resize(sizes[count]);
  each_wall([&](Point a, Point b) {
    for (std::size_t k = band_of(std::min(a.y, b.y)); k <= band_of(std::max(a.y, b.y)); ++k) {
      bands.walls[sizes[k]++] = {a, b};
    }
  });
  return bands;
}

Room Room::polygon(Polygon shape, Point origin, const Polygon* typed) {
  Room room;
  room.rectangle_ = false;
  room.origin_ = origin;
  const auto box_of = [](const Polygon& polygon) {
    const Point& first = polygon.outline.front();
    Box box{first.x, first.y, first.x, first.y};
    for (const Point& p : polygon.outline) {
      box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x),
             std::max(box.y1, p.y)};
    }
    return box;
  };
  const Box box = box_of(shape);
  room.bounds_ = box;
  room.length_ = static_cast<float>(box.x1 - box.x0);
  room.breadth_ = static_cast<float>(box.y1 - box.y0);
  room.bands_ = std::make_shared<WallBands>(bands_of(shape, box));

  Polygon as_typed;
  if (typed != nullptr) {
    as_typed = *typed;
  } else {
    as_typed = shape;
    const auto written = [](Ring& ring) {
      for (Point& p : ring) {
        p = {as_written(static_cast<float>(p.x)), as_written(static_cast<float>(p.y))};
      }
    };
    written(as_typed.outline);
    for (Ring& hole : as_typed.holes) written(hole);
  }
  if (as_typed.outline != shape.outline || as_typed.holes != shape.holes) {
    const Box typed_box = box_of(as_typed);
    WallBands bands = bands_of(as_typed, typed_box);
    room.typed_ = std::make_shared<Floor>(Floor{std::move(as_typed), std::move(bands)});
  }
  room.shape_ = std::move(shape);
  return room;
}

double Room::area() const {
  if (rectangle_) return static_cast<double>(length_) * breadth_;
  double sum = twice_signed_area(shape_.outline);
  for (const Ring& hole : shape_.holes) sum += twice_signed_area(hole);
  return sum / 2.0;
}

double Room::perimeter() const {
  double sum = ring_length(shape_.outline);
  for (const Ring& hole : shape_.holes) sum += ring_length(hole);
  return sum;
}

bool Room::contains(Point p) const {
  if (rectangle_) {
    return 0.0 <= p.x && p.x <= length_ && 0.0 <= p.y && p.y <= breadth_;
  }
  if (p.x < bounds_.x0 || p.x > bounds_.x1 || p.y < bounds_.y0 || p.y > bounds_.y1) {
    return false;
  }
  const WallBands& bands = *bands_;
  const double k = std::floor((p.y - bands.y0) / bands.height);
  const auto band =
      static_cast<std::size_t>(std::clamp(k, 0.0, static_cast<double>(bands.start.size() - 2)));
  // A ray from p towards +x crosses the walls an odd number of times from inside.
  bool inside = false;
  for (std::size_t w = bands.start[band]; w < bands.start[band + 1]; ++w) {
    const auto& [a, b] = bands.walls[w];
    if (on_segment(a, b, p)) return true;
    if ((a.y > p.y) != (b.y > p.y)) {
      // The wall crosses the ray's line; it crosses the ray itself when p lies on the side of
      // the wall that the wall's upward direction leaves to the left... that is, when p is to
      // the left of the wall walked upwards.
      const bool upward = b.y > a.y;
      const int side = upward ? side_of(a, b, p) : side_of(b, a, p);
      if (side > 0) inside = !inside;
    }
  }
  return inside;
}

bool Room::contains_written(Sensor sensor) const {
  // The decimals written lie in the same order as the floats they stand for.
  if (rectangle_) return contains({sensor.x, sensor.y});
  const WallBands& bands = typed_ ? typed_->bands : *bands_;
  const WrittenPoint p = written_point(sensor.x, sensor.y);
  if (!std::isfinite(p.near.x) || !std::isfinite(p.near.y)) return false;
  // The sign of a written coordinate less `value`: the nearest double decides but for a tie.
  const auto compare = [](const Decimal& coordinate, double near, double value) {
    if (near != value) return near < value ? -1 : 1;
    return compare_decimal(coordinate, value);
  };
  const double k = std::floor((p.near.y - bands.y0) / bands.height);
  const auto band =
      static_cast<std::size_t>(std::clamp(k, 0.0, static_cast<double>(bands.start.size() - 2)));
  bool inside = false;
  for (std::size_t w = bands.start[band]; w < bands.start[band + 1]; ++w) {
    const auto& [a, b] = bands.walls[w];
    const int ay = compare(p.y, p.near.y, a.y);
    const int by = compare(p.y, p.near.y, b.y);
    if (ay > 0 && by > 0) continue;
    if (ay < 0 && by < 0) continue;
    const int ax = compare(p.x, p.near.x, a.x);
    const int bx = compare(p.x, p.near.x, b.x);
    if (ax > 0 && bx > 0) continue;
    if (ax < 0 && bx < 0) {
      // Wholly to the right of p: the ray crosses it when its heights straddle p's.
      if ((ay < 0) != (by < 0)) inside = !inside;
      continue;
    }
    const int side = side_of(a, b, p);
    if (side == 0) return true;
    if ((ay < 0) != (by < 0)) {
      const bool upward = by < 0;
      if ((upward ? side : -side) > 0) inside = !inside;
    }
  }
  return inside;
}

}  // namespace sensor_grid
