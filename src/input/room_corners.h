#pragma once

// Boost.Geometry 1.74 checks validity on coordinates rounded to a grid of 10^7 steps across the
// polygon, which lets walls cross unseen when the room is large beside its details; without
// that rescaling (the default of later versions) it works on the coordinates themselves. Every
// instantiation under it is of this header's own point type, and every file that includes it
// includes it before any header of Boost.Geometry.
#ifndef BOOST_GEOMETRY_NO_ROBUSTNESS
#define BOOST_GEOMETRY_NO_ROBUSTNESS
#endif

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/boost_geometry.h"
#include "core/geometry.h"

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

namespace sensor_grid::shape {

namespace bg = boost::geometry;

// The outline counterclockwise, the holes clockwise, rings open, as Room holds them.
using CornerPolygon = bg::model::polygon<Corner, false, false>;
using CornerRing = CornerPolygon::ring_type;

// The rings of a room as a text gave them and as Boost.Geometry checks them: scaled by
// 2^scale, open, each corner knowing where it was given.
struct CornerRings {
  std::vector<Ring> rings;
  // The room's frame stands at `origin` in the building.
  Point origin;
  // The corners as typed, ring by ring as `rings`; empty when they are `rings` themselves.
  std::vector<Ring> typed;
  int scale = 0;
  CornerPolygon polygon;

  // The corner as it was given.
  const Point& point(const Corner& corner) const { return rings[corner.ring][corner.number - 1]; }

  // Ring `r` as checked: the outline for 0, else hole r.
  const CornerRing& ring(std::size_t r) const {
    return r == 0 ? polygon.outer() : polygon.inners()[r - 1];
  }

  // The corners of `ring` as they were given.
  Ring points_of(const CornerRing& ring) const { return points_of(ring, rings); }

  // The corners of `ring` as `given` holds them.
  static Ring points_of(const CornerRing& ring, const std::vector<Ring>& given);

  // A point of the room's frame as it stands in the building, as messages show it.
  std::string shown_point(double x, double y) const;
  std::string shown_point(const Point& p) const { return shown_point(p.x, p.y); }
};

}  // namespace sensor_grid::shape
