// The covering radius on an integer mesh, with every step argued to err upwards.
//
// Boost.Polygon's Voronoi builder decides the diagram exactly for 32-bit integer sites, so the
// sites are moved to the nearest point of a mesh of step h (a power of two), whose integers
// fit 32 bits, and the box is widened outwards to mesh lines. Widening the box can only raise
// the covering radius, and moving every site by at most d changes the distance from any point
// to its nearest site, and so the covering radius, by at most d: the covering radius of the
// mesh problem plus d bounds the true one from above. d is measured, not assumed: it is 0 when
// the coordinates lie on the mesh, as single-precision coordinates of a room whose corner is
// the origin mostly do. On the mesh the candidates are found and measured exactly in 128-bit
// integers (see border_maxima.cpp and voronoi_vertices.cpp); only the last square root of each
// is rounded, and upwards, exactly (root_up in exact_root.cpp).
//
// Sites farther from the box than some known bound of the covering radius are never nearest
// to a point of the box and are dropped first; a second pass with the bound the first pass
// proved drops more, and a finer mesh then fits the sites that remain. The covering radius of
// a box is also the largest of those of pieces that cover it, and a piece a few covering radii
// wide needs only the sites near it: for a few sites in a long room, where the mesh over the
// whole room could show in single precision, the pieces' meshes are fine enough.
#include "proof/covering_radius.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "core/exact_geometry.h"
#include "core/hypotenuse.h"
#include "core/in_runs.h"
#include "proof/border_maxima.h"
#include "proof/mesh.h"
#include "proof/tiled_vertices.h"
#include "proof/voronoi_vertices.h"

namespace sensor_grid {
namespace {

using exact::Candidate;
using exact::Difference;
using exact::difference;
using exact::farthest_corner_squared;
using exact::IntBox;
using exact::IntPoint;
using exact::raised;
using exact::Relevant;
using exact::select_relevant;
using exact::snap;
using exact::Snapping;

constexpr double infinity = std::numeric_limits<double>::infinity();

Box normalised(const Box& box) {
  return {std::min(box.x0, box.x1), std::min(box.y0, box.y1), std::max(box.x0, box.x1),
          std::max(box.y0, box.y1)};
}

// The mesh line at or beyond `far - near` in multiples of `step`.
std::int32_t mesh_line_above(double far, double near, double step, double shift) {
  const Difference gap = difference(far, near);
  double line = std::ceil(gap.value / step);
  if (line * step == gap.value && gap.error > 0) {
    line += 1;
  }
  return static_cast<std::int32_t>(line - shift);
}

// An upper bound of the covering radius, and about how much of it the mesh may have added.
struct Bound {
  CoveringRadius radius;
  double slack = 0.0;
};

// The farthest Voronoi vertices of a mesh, cell by cell, and what they tell of the box in metres.
struct VertexBounds {
  exact::VertexMap map;  // empty until noted, by the tiles or as the first mesh is measured
  Snapping snapping;
  double moved = 0.0;           // how far the sites were snapped, in mesh steps
  IntBox box;                   // the box on the mesh
  std::vector<IntPoint> sites;  // the distinct sites on the mesh, sorted by x, then y
  bool border_noted = false;    // whether the map holds the candidates on the box's border
};

// Below this many sites the diagram is never made tile by tile: the first mesh notes its
// candidates in the map as it measures them when the box may come to be split into pieces.
constexpr std::size_t noted_at_once = 1024;

// A map of the mesh box with no candidate noted, in square cells about `cell` steps wide, but
// no more than a few for each of `sites` sites.
exact::VertexMap empty_map(const IntBox& box, double cell, std::size_t sites) {
  const std::int64_t width = std::int64_t{box.x1} - box.x0;
  const std::int64_t height = std::int64_t{box.y1} - box.y0;
  auto size = static_cast<std::int64_t>(std::clamp(cell, 1.0, 0x1p40));
  const double most_cells = 16.0 * (static_cast<double>(sites) + 16.0);
  while (static_cast<double>(width / size + 1) * static_cast<double>(height / size + 1) >
         most_cells) {
    size *= 2;
  }
  exact::VertexMap map;
  map.x0 = box.x0;
  map.y0 = box.y0;
  map.size = size;
  map.across = width / size + 1;
  map.up = height / size + 1;
  map.most.assign(static_cast<std::size_t>(map.across * map.up), -1.0);
  return map;
}

std::vector<IntPoint> sorted_by_y(std::vector<IntPoint> sites) {
  std::sort(sites.begin(), sites.end(), [](const IntPoint& a, const IntPoint& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  return sites;
}

Bound solve(const Box& box, const Relevant& relevant, VertexBounds* bounds = nullptr) {
  const Snapping& snapping = relevant.snapping;
  const IntBox int_box{static_cast<std::int32_t>(-snapping.shift_x),
                       static_cast<std::int32_t>(-snapping.shift_y),
                       mesh_line_above(box.x1, box.x0, snapping.step, snapping.shift_x),
                       mesh_line_above(box.y1, box.y0, snapping.step, snapping.shift_y)};
  std::vector<IntPoint> by_x;
  const double moved = snap(relevant.sites, box, snapping, by_x);
  std::sort(by_x.begin(), by_x.end(), [](const IntPoint& a, const IntPoint& b) {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
  });
  by_x.erase(std::unique(by_x.begin(), by_x.end()), by_x.end());
  std::vector<IntPoint> by_y = sorted_by_y(by_x);
  Candidate worst = exact::worst_on_border(int_box, by_x, by_y);

  // Moving the sites may have raised the distance by `moved` and the measure added as much;
  // widening the box added up to the distance between the boxes' far corners.
  const double widened_x = int_box.x1 + snapping.shift_x - (box.x1 - box.x0) / snapping.step;
  const double widened_y = int_box.y1 + snapping.shift_y - (box.y1 - box.y0) / snapping.step;
  const double slack = (2 * moved + hypotenuse(widened_x, widened_y)) * snapping.step;
  // The distance found on the border is a lower bound of the one returned: when the slack may
  // show beside that, the box may be split into pieces, and they need the map.
  const bool noting = bounds != nullptr && by_x.size() < noted_at_once &&
                      !(slack <= exact::to_metres(worst.distance, moved, snapping.step) * 0x1p-26);
  if (noting) {
    bounds->map = empty_map(int_box, worst.distance / 2, by_x.size());
    exact::note_border(int_box, by_x, by_y, bounds->map);
    by_y = {};
    exact::keep_larger(worst, exact::worst_voronoi_vertex(int_box, by_x, bounds->map));
  } else {
    by_y = {};
    exact::keep_larger(worst, exact::worst_voronoi_vertex_by_tiles(
                                  int_box, by_x, bounds != nullptr ? &bounds->map : nullptr));
  }
  if (bounds != nullptr) {
    bounds->snapping = snapping;
    bounds->moved = moved;
    bounds->box = int_box;
    bounds->sites = std::move(by_x);
    bounds->border_noted = noting;
  }

  const double distance = exact::to_metres(worst.distance, moved, snapping.step);
  const Point where{box.x0 + (worst.x + snapping.shift_x) * snapping.step,
                    box.y0 + (worst.y + snapping.shift_y) * snapping.step};
  return {{distance, {std::clamp(where.x, box.x0, box.x1), std::clamp(where.y, box.y0, box.y1)}},
          slack};
}

// An upper bound of the covering radius of the box, known to be at most `bound`; with
// `bounds`, the farthest vertices of the first mesh, cell by cell.
Bound bound_over(const Box& box, std::span<const Point> sites, double bound,
                 VertexBounds* bounds = nullptr) {
  Relevant relevant;
  select_relevant(box, sites, bound * bound, relevant);
  if (relevant.sites.empty() || relevant.snapping.step == infinity) {
    return {{infinity, {box.x0, box.y0}}, 0.0};
  }
  Bound worst = solve(box, relevant, bounds);

  // With the bound just proved, fewer sites may remain, on a finer mesh.
  Relevant fewer;
  select_relevant(box, relevant.sites, worst.radius.distance * worst.radius.distance, fewer);
  if (!fewer.sites.empty() && fewer.snapping.step < relevant.snapping.step) {
    const Bound finer = solve(box, fewer);
    if (finer.radius.distance < worst.radius.distance) {
      worst = finer;
    }
  }
  return worst;
}

// The number of pieces, each at most eight times `size` long, that cover `length`. A piece
// that long, with the sites within `size` of it, lies on a mesh whose step is below
// 2^-27 `size`, so what the mesh adds stays below a quarter of a single-precision step of a
// covering radius about `size`. Bounded, though no layout comes near: a covering radius
// `size` leaves at most one piece for each of a few sites.
int pieces_along(double length, double size) {
  const double pieces = std::ceil(length / (8 * size));
  return pieces >= 1 ? static_cast<int>(std::min(pieces, 0x1p24)) : 1;
}

// The edge of the `i`th of `count` pieces between `from` and `to`; the last edge is `to`.
double piece_edge(double from, double to, int i, int count) {
  return i == count ? to : from + (to - from) * i / count;
}

// The index of the piece, of `count` between `from` and `to`, that holds `value`; a value
// outside goes to the nearest piece.
int piece_of(double value, double from, double to, int count) {
  const double k = std::floor((value - from) / (to - from) * count);
  return k >= 0 ? static_cast<int>(std::min(k, count - 1.0)) : 0;
}

// Completes the map of the whole box's mesh for piece_bound: every Voronoi vertex in the box,
// in cells about half the covering radius `bound` (in metres) wide, and every candidate on the
// box's border, unless they were noted as the first mesh was measured.
void note_candidates(VertexBounds& bounds, double bound) {
  exact::VertexMap& map = bounds.map;
  if (map.most.empty()) {
    map = empty_map(bounds.box, bound / bounds.snapping.step / 2, bounds.sites.size());
    exact::worst_voronoi_vertex(bounds.box, bounds.sites, map);
  }
  if (!bounds.border_noted) {
    exact::note_border(bounds.box, bounds.sites, sorted_by_y(bounds.sites), map);
    bounds.border_noted = true;
  }
}

// An upper bound, in metres, of what bound_over finds for the piece, from the farthest
// candidates of the whole box's mesh within twice `bound` of it; infinite without them. Within
// one Voronoi cell the distance to its site is convex, so its largest value over a piece lies at
// a corner of some cell that meets the piece: a vertex, or a point of the box's border, within
// twice the covering radius of the piece. The mesh moved the sites by `moved` steps at most, and
// the piece's own mesh, no coarser, adds less than 4 of its steps by snapping the sites and
// widening the piece.
double piece_bound(const Box& box, const Box& piece, double bound, const VertexBounds& bounds) {
  const exact::VertexMap& map = bounds.map;
  const double reach = 2 * bound + 8 * bounds.snapping.step;
  if (map.most.empty()) return infinity;
  const Snapping& mesh = bounds.snapping;
  const auto to_mesh_x = [&](double x) { return (x - box.x0) / mesh.step - mesh.shift_x; };
  const auto to_mesh_y = [&](double y) { return (y - box.y0) / mesh.step - mesh.shift_y; };
  const std::size_t low = map.cell_of(to_mesh_x(piece.x0 - reach), to_mesh_y(piece.y0 - reach));
  const std::size_t high = map.cell_of(to_mesh_x(piece.x1 + reach), to_mesh_y(piece.y1 + reach));
  const auto across = static_cast<std::size_t>(map.across);
  double most = -1.0;
  for (std::size_t row = low / across; row <= high / across; ++row) {
    for (std::size_t column = low % across; column <= high % across; ++column) {
      most = std::max(most, map.most[row * across + column]);
    }
  }
  if (most < 0) return infinity;
  return exact::raised(exact::raised((most + bounds.moved + 4) * mesh.step));
}

// The covering radius of a box is the largest of those of pieces that cover it. Each piece
// keeps only the sites within `bound` of it, so a mesh over a piece is much finer. Pieces are
// at least four times `bound` wide when there are several, so the sites near one lie in it or
// its neighbours. The pieces whose bounds show that they cannot be the largest are left out:
// the first of the largest is found as if every piece were measured in order.
CoveringRadius bound_by_pieces(const Box& box, std::span<const Point> sites, double bound,
                               const VertexBounds& bounds) {
  const int across = pieces_along(box.x1 - box.x0, bound);
  const int up = pieces_along(box.y1 - box.y0, bound);
  // The sites sorted by the piece that holds them (a counting sort).
  const auto bucket = [&](const Point& site) {
    return static_cast<std::size_t>(piece_of(site.y, box.y0, box.y1, up)) *
               static_cast<std::size_t>(across) +
           static_cast<std::size_t>(piece_of(site.x, box.x0, box.x1, across));
  };
  std::vector<std::size_t> start(static_cast<std::size_t>(across) * static_cast<std::size_t>(up) +
                                 1);
  for (const Point& site : sites) ++start[bucket(site) + 1];
  for (std::size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  std::vector<Point> sorted(sites.size());
  {
    std::vector<std::size_t> fill(start.begin(), start.end() - 1);
    for (const Point& site : sites) sorted[fill[bucket(site)]++] = site;
  }

  const auto piece_box = [&](std::size_t k) {
    const int i = static_cast<int>(k % static_cast<std::size_t>(across));
    const int j = static_cast<int>(k / static_cast<std::size_t>(across));
    return Box{piece_edge(box.x0, box.x1, i, across), piece_edge(box.y0, box.y1, j, up),
               piece_edge(box.x0, box.x1, i + 1, across), piece_edge(box.y0, box.y1, j + 1, up)};
  };
  const auto measure = [&](std::size_t k, std::vector<Point>& near) {
    const int i = static_cast<int>(k % static_cast<std::size_t>(across));
    const int j = static_cast<int>(k / static_cast<std::size_t>(across));
    near.clear();
    for (int b = std::max(j - 1, 0); b <= std::min(j + 1, up - 1); ++b) {
      const std::size_t row = static_cast<std::size_t>(b) * static_cast<std::size_t>(across);
      const auto from = start[row + static_cast<std::size_t>(std::max(i - 1, 0))];
      const auto to = start[row + static_cast<std::size_t>(std::min(i + 1, across - 1)) + 1];
      near.insert(near.end(), sorted.begin() + static_cast<std::ptrdiff_t>(from),
                  sorted.begin() + static_cast<std::ptrdiff_t>(to));
    }
    return bound_over(piece_box(k), near, bound).radius;
  };

  // The pieces, most promising first; measured in batches that grow, until the rest cannot
  // reach the largest found.
  const std::size_t pieces = static_cast<std::size_t>(across) * static_cast<std::size_t>(up);
  std::vector<double> promise(pieces);
  for (std::size_t k = 0; k < pieces; ++k) {
    promise[k] = piece_bound(box, piece_box(k), bound, bounds);
  }
  std::vector<std::size_t> order(pieces);
  for (std::size_t k = 0; k < pieces; ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return promise[a] > promise[b]; });
  std::vector<CoveringRadius> found(pieces, {-1.0, {box.x0, box.y0}});
  double largest = -1.0;
  std::size_t next = 0;
  for (std::size_t batch = 1; next < pieces && !(promise[order[next]] < largest); batch *= 2) {
    std::size_t end = next;
    while (end < pieces && end - next < batch && !(promise[order[end]] < largest)) ++end;
    const auto run = [&](std::size_t first, std::size_t last) {
      std::vector<Point> near;
      double most = -1.0;
      for (std::size_t k = next + first; k < next + last; ++k) {
        found[order[k]] = measure(order[k], near);
        most = std::max(most, found[order[k]].distance);
      }
      return most;
    };
    for (const double most : in_runs<double>(end - next, 16, run)) {
      largest = std::max(largest, most);
    }
    next = end;
  }

  CoveringRadius worst{-1.0, {box.x0, box.y0}};
  for (const CoveringRadius& part : found) {
    if (part.distance > worst.distance) worst = part;
  }
  return worst;
}

}  // namespace

CoveringRadius covering_radius(const Box& region, std::span<const Point> sites) {
  const Box box = normalised(region);
  if (sites.empty()) {
    return {infinity, {box.x0, box.y0}};
  }
  // The farthest corner from any one site bounds the covering radius.
  double bound_squared = infinity;
  for (const Point& site : sites) {
    bound_squared = std::min(bound_squared, farthest_corner_squared(box, site));
  }
  VertexBounds vertices;
  Bound worst = bound_over(box, sites, std::sqrt(bound_squared), &vertices);

  // What the mesh added may show in single precision: a quarter of its last place is allowed.
  const double distance = worst.radius.distance;
  if (distance > 0 && distance < infinity && worst.slack > distance * 0x1p-26) {
    note_candidates(vertices, distance);
    const CoveringRadius pieces = bound_by_pieces(box, sites, distance, vertices);
    if (pieces.distance < distance) {
      worst.radius = pieces;
    }
  }
  return worst.radius;
}

}  // namespace sensor_grid
