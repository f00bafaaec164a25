#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/geometry.h"

namespace sensor_grid {

// Rings with, for each edge (from a corner to the next), whether it is a wall (1) or a bridge
// of no area that a clip has laid along one of its lines: 0 along a cell's side, 2 along a
// tile's.
struct FlaggedRings {
  std::vector<Point> points;
  std::vector<unsigned char> walls;
  std::vector<std::size_t> starts{0};  // ring k is points[starts[k]..starts[k + 1])

  std::size_t size() const { return starts.size() - 1; }
  void clear();
  // Appends a ring and its flags.
  void add(std::span<const Point> ring, std::span<const unsigned char> flags);
};

// How a wall from `a` to `b` meets the ray from `p` towards +x: 2 if `p` lies on it, 1 if the
// ray crosses it, else 0; a crossing at a corner counts for one of the two walls that meet there.
inline int ray_meets(Point a, Point b, Point p) {
  const double side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  if (side == 0.0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
      std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y)) {
    return 2;
  }
  // The wall crosses the ray from p towards +x when p lies left of it walked upwards.
  if ((a.y > p.y) != (b.y > p.y) && (b.y > a.y ? side : -side) > 0.0) return 1;
  return 0;
}

// The smallest box that holds the points, which must not be none.
Box bounding_box(std::span<const Point> points);

// Whether the segment from `a` to `b` passes through the box, its edges included.
bool segment_meets(Point a, Point b, const Box& box);

// Keeps the part of the ring `ring` on the inner side of the line from `c0` to `c1` (its left),
// by Sutherland and Hodgman: each stretch outside is replaced by a bridge along the line, of
// flag `bridge`, and each edge keeps the flag of the edge it is part of. Writes into `out` and
// `out_walls`.
void clip_to_half_plane(std::span<const Point> ring, std::span<const unsigned char> walls, Point c0,
                        Point c1, std::vector<Point>& out, std::vector<unsigned char>& out_walls,
                        unsigned char bridge = 0);

// The rings of a floor of many corners cut into tiles, halved in turn until each holds few
// corners or is no wider than a given side: each tile holds the floor's rings clipped to it,
// with bridges along its sides. The edges of a tile's rings, summed over the tiles, are the
// floor's walls and bridges that cancel in pairs, so a cell clipped tile by tile covers the same
// part of the floor as one clipped to the whole rings. Empty when built from no rings.
class FloorTiles {
 public:
  FloorTiles() = default;
  // Cuts `rings`, which lie in `bounds`, into tiles no wider than `side` unless they hold at
  // most `few` corners; at most 24 halvings deep.
  FloorTiles(const FlaggedRings& rings, const Box& bounds, double side, std::size_t few = 64);

  bool empty() const { return nodes_.empty(); }
  // Whether `p` lies on the floor, from the rings of the tile that holds it alone; none when it
  // lies on a side of a tile or on a bridge, where only the whole rings can tell.
  std::optional<bool> contains(Point p) const;
  // Whether some wall of the floor passes through the box, its edges included.
  bool walls_meet(const Box& box) const;
  // Calls visit(ring, walls, ring_box) for each ring of a tile whose box, and the ring's own
  // bounding box `ring_box`, meet `box`, in the same order on every call.
  template <class Visit>
  void rings_meeting(const Box& box, Visit visit) const {
    if (nodes_.empty()) return;
    std::vector<std::size_t> stack{0};
    while (!stack.empty()) {
      const Node& node = nodes_[stack.back()];
      stack.pop_back();
      if (node.box.x1 < box.x0 || node.box.x0 > box.x1 || node.box.y1 < box.y0 ||
          node.box.y0 > box.y1) {
        continue;
      }
      if (node.low != 0) {
        stack.push_back(node.low + 1);
        stack.push_back(node.low);
        continue;
      }
      for (std::size_t k = node.first; k < node.last; ++k) {
        const Box& ring_box = boxes_[k];
        if (ring_box.x1 < box.x0 || ring_box.x0 > box.x1 || ring_box.y1 < box.y0 ||
            ring_box.y0 > box.y1) {
          continue;
        }
        const std::size_t from = rings_.starts[k];
        const std::size_t to = rings_.starts[k + 1];
        visit(std::span<const Point>(rings_.points).subspan(from, to - from),
              std::span<const unsigned char>(rings_.walls).subspan(from, to - from), ring_box);
      }
    }
  }

 private:
  struct Node {
    Box box;
    std::size_t first = 0;  // a leaf's rings, rings_[first, last)
    std::size_t last = 0;
    std::size_t low = 0;  // the halves, low and low + 1, or 0 for a leaf
  };
  void split(std::size_t at, const FlaggedRings& rings, double side, std::size_t few, int depth);

  std::vector<Node> nodes_;
  FlaggedRings rings_;
  std::vector<Box> boxes_;  // one a ring
};

}  // namespace sensor_grid
