#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "core/geometry.h"
#include "core/sensor.h"
#include "core/walls.h"

namespace sensor_grid {

// The most corners a room of any shape may have, outline and holes together.
inline constexpr std::size_t max_room_corners = 100000;

// The floor of a room, in metres: either the rectangle [0, length] x [0, breadth], its sides in
// single precision as entered and x along the length, or a polygon with holes (columns,
// shafts), its corners single-precision values where they stand in the building.
class Room {
 public:
  Room() = default;
  static Room rectangle(float length, float breadth);
  // A room of any shape; the outline must be counterclockwise and the holes clockwise, each
  // ring simple, the holes inside the outline and apart, as read_room checks and makes them.
  // `origin` is where the room's frame stands in the building, in whole metres, and `typed` the
  // corners as typed, in the frame, to double precision, where single precision does not hold
  // them: the same rings in the same order. Without them, the corners as the program writes
  // them are taken as typed.
  static Room polygon(Polygon shape, Point origin = {}, const Polygon* typed = nullptr);

  bool is_rectangle() const { return rectangle_; }
  // The rectangle's sides; for a polygon, the sides of its bounding box.
  float length() const { return length_; }
  float breadth() const { return breadth_; }

  // The outline and the holes; a rectangle's four corners from the origin, counterclockwise.
  // A room of any shape stands in its own frame: these less origin().
  const Polygon& shape() const { return shape_; }
  // Where the room's frame stands in the building: whole metres that every coordinate the
  // program writes adds (0 for a rectangle).
  Point origin() const { return origin_; }
  // The corners as typed, in the room's frame: the shape's corners as the decimals that the
  // program writes for them, unless the room was typed in decimals that single precision does
  // not hold.
  const Polygon& typed_shape() const { return typed_ ? typed_->shape : shape_; }
  // The same room where a sensor covers only the points it sees: the segment between them stays
  // on the floor and crosses neither `walls` (inner partitions lying on the floor, in the
  // room's frame) nor the outline or a hole's walls; grazing a corner or running along a wall
  // is in sight.
  Room with_sight(std::vector<WallSegment> walls) const;
  // The same room where distance runs straight across the floor.
  Room without_sight() const;
  // Whether walls and the floor's edges block the sensors' view.
  bool sight() const { return sight_ != nullptr; }
  // The inner walls that block sight; none without sight.
  std::span<const WallSegment> walls() const {
    return sight_ ? std::span<const WallSegment>(*sight_) : std::span<const WallSegment>();
  }
  // The smallest box that holds the floor.
  Box bounds() const { return bounds_; }
  // The floor's area in square metres, in double precision (exact for a rectangle).
  double area() const;
  // The walls' length in all, outline and holes, in metres.
  double perimeter() const;
  // Whether `p` lies on the floor: inside the outline or on one of its walls, and inside no
  // hole, the hole's walls being floor. Exact for single-precision coordinates.
  bool contains(Point p) const;
  // Whether the decimals that the program writes for `sensor`, read as exact numbers, lie on
  // the floor as typed: exact.
  bool contains_written(Sensor sensor) const;

 private:
  // The walls sorted into horizontal bands, so that a point is tested against the walls of
  // its band only.
  struct WallBands {
    double y0 = 0.0;
    double height = 1.0;
    std::vector<std::size_t> start;  // band k's walls are walls[start[k]..start[k + 1])
    std::vector<std::pair<Point, Point>> walls;
  };

  // A floor's corners and its walls in bands.
  struct Floor {
    Polygon shape;
    WallBands bands;
  };
  static WallBands bands_of(const Polygon& shape, const Box& box);

  bool rectangle_ = true;
  float length_ = 0.0f;
  float breadth_ = 0.0f;
  Polygon shape_;
  Box bounds_;
  std::shared_ptr<const WallBands> bands_;
  Point origin_;
  // The corners as typed, where they differ from the shape's.
  std::shared_ptr<const Floor> typed_;
  // With sight, the walls that block it.
  std::shared_ptr<const std::vector<WallSegment>> sight_;
};

}  // namespace sensor_grid
