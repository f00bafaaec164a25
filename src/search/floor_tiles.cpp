/*
 * Builds and queries a binary tree of boxes over a floor given as flagged rings. Each split halves
 * a box across its longer side and clips every ring to each half; this goes on until a box is
 * narrow enough, holds few points or is deep enough, and that leaf stores its clipped rings. Edges
 * flagged 1 are walls, and a cut adds edges flagged tile_bridge along the split line, so each
 * leaf's rings close inside it. contains walks down to the leaf that holds a point and counts ray
 * crossings there, while walls_meet asks whether any wall crosses a box.
 */
#include "search/floor_tiles.h"

namespace sensor_grid {
namespace {

// Halvings of a tile at most: far below any floor's smallest detail in double precision.
constexpr int deepest = 24;

// The flag of a bridge along a tile's side.
constexpr unsigned char tile_bridge = 2;

}  // namespace

std::optional<bool> FloorTiles::contains(Point p) const {
  if (nodes_.empty()) return std::nullopt;
  std::size_t at = 0;
  // low is 0 only at a leaf: the root is node 0 and every child is pushed after it, so no child
  // has index 0.
  while (nodes_[at].low != 0) {
    const Box& low = nodes_[nodes_[at].low].box;
    const Box& high = nodes_[nodes_[at].low + 1].box;
    // The bounds are strict, so a point on a split line or outside the root box is left undecided.
    if (low.x0 < p.x && p.x < low.x1 && low.y0 < p.y && p.y < low.y1) {
      at = nodes_[at].low;
    } else if (high.x0 < p.x && p.x < high.x1 && high.y0 < p.y && p.y < high.y1) {
      at = nodes_[at].low + 1;
    } else {
      return std::nullopt;
    }
  }
  bool inside = false;
  const Node& leaf = nodes_[at];
  for (std::size_t k = leaf.first; k < leaf.last; ++k) {
    const std::size_t from = rings_.starts[k];
    const std::size_t n = rings_.starts[k + 1] - from;
    for (std::size_t e = 0; e < n; ++e) {
      const int meets = ray_meets(rings_.points[from + e], rings_.points[from + (e + 1) % n], p);
      // A result of 2 ends the test: for a wall edge it counts as inside, and for any other edge,
      // such as a tile bridge, the answer is left open.
      if (meets == 2) {
        if (rings_.walls[from + e] != 1) return std::nullopt;
        return true;
      }
      // Otherwise the parity of crossings over every ring in the leaf decides, holes included.
      if (meets == 1) inside = !inside;
    }
  }
  return inside;
}

bool FloorTiles::walls_meet(const Box& box) const {
  bool meets = false;
  rings_meeting(
      box, [&](std::span<const Point> ring, std::span<const unsigned char> walls, const Box&) {
        // Only wall edges count, and the loop stops at the first one that meets the box.
        for (std::size_t e = 0; e < ring.size() && !meets; ++e) {
          meets = walls[e] == 1 && segment_meets(ring[e], ring[(e + 1) % ring.size()], box);
        }
      });
  return meets;
}

Box bounding_box(std::span<const Point> points) {
  // points must not be empty, since the first point seeds the box.
  Box box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Point& v : points) {
    box = {std::min(box.x0, v.x), std::min(box.y0, v.y), std::max(box.x1, v.x),
           std::max(box.y1, v.y)};
  }
  return box;
}

bool segment_meets(Point a, Point b, const Box& box) {
  if (std::max(a.x, b.x) < box.x0 || std::min(a.x, b.x) > box.x1 || std::max(a.y, b.y) < box.y0 ||
      std::min(a.y, b.y) > box.y1) {
    return false;
  }
  // The segment's bounding box meets the box; the segment does unless every corner of the box
  // lies strictly on one side of its line.
  int left = 0;
  int right = 0;
  for (const Point& c : {Point{box.x0, box.y0}, Point{box.x1, box.y0}, Point{box.x1, box.y1},
                         Point{box.x0, box.y1}}) {
    const double side = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    left += side > 0.0;
    right += side < 0.0;
  }
  // A corner exactly on the line counts on neither side, so touching counts as meeting. For
  // a=(0,0), b=(1,1) and the box [0.8,1.5]x[0,0.2], every side value c.y-c.x is negative, so right
  // is 4 and they do not meet.
  return left < 4 && right < 4;
}

void FlaggedRings::clear() {
  points.clear();
  walls.clear();
  // Starts with a single 0, so ring k spans starts[k] to starts[k+1].
  starts.assign(1, 0);
}

void FlaggedRings::add(std::span<const Point> ring, std::span<const unsigned char> flags) {
  points.insert(points.end(), ring.begin(), ring.end());
  walls.insert(walls.end(), flags.begin(), flags.end());
  starts.push_back(points.size());
}

void clip_to_half_plane(std::span<const Point> ring, std::span<const unsigned char> walls, Point c0,
                        Point c1, std::vector<Point>& out, std::vector<unsigned char>& out_walls,
                        unsigned char bridge) {
  out.clear();
  out_walls.clear();
  // (nx, ny) points to the right of the walk from c0 to c1, so the left half is kept, its line
  // included.
  const double nx = c1.y - c0.y;
  const double ny = c0.x - c1.x;
  const std::size_t n = ring.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Point& a = ring[k];
    const Point& b = ring[(k + 1) % n];
    // Positive outside.
    const double da = (a.x - c0.x) * nx + (a.y - c0.y) * ny;
    const double db = (b.x - c0.x) * nx + (b.y - c0.y) * ny;
    if (da <= 0.0) {
      out.push_back(a);
      out_walls.push_back(walls[k]);
      // Leaving the half: the cut point's outgoing edge runs along the line to where the ring
      // comes back, so it takes the bridge flag.
      if (db > 0.0) {
        // For example, da=-1 and db=3 give t=0.25.
        const double t = da / (da - db);
        out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
        out_walls.push_back(bridge);
      }
    } else if (db <= 0.0) {
      const double t = da / (da - db);
      out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
      out_walls.push_back(walls[k]);
    }
  }
}

FloorTiles::FloorTiles(const FlaggedRings& rings, const Box& bounds, double side, std::size_t few) {
  // With no rings there are no nodes, and contains then answers nullopt everywhere.
  if (rings.size() == 0) return;
  nodes_.push_back({bounds, 0, 0, 0});
  split(0, rings, side, few, 0);
}

void FloorTiles::split(std::size_t at, const FlaggedRings& rings, double side, std::size_t few,
                       int depth) {
  // A copy, because the push_back calls below may reallocate nodes_.
  const Box box = nodes_[at].box;
  const bool across = box.x1 - box.x0 >= box.y1 - box.y0;
  const double wide = across ? box.x1 - box.x0 : box.y1 - box.y0;
  // A box becomes a leaf once its rings hold few points, once it is no wider than side, or once
  // depth reaches deepest. The form !(wide > side) also stops on NaN.
  if (rings.points.size() <= few || !(wide > side) || depth >= deepest) {
    // The leaf's rings are appended to rings_ as the range [first, last), each with its own
    // bounding box.
    nodes_[at].first = rings_.size();
    for (std::size_t k = 0; k < rings.size(); ++k) {
      const std::size_t from = rings.starts[k];
      const std::size_t to = rings.starts[k + 1];
      const std::span<const Point> ring = std::span(rings.points).subspan(from, to - from);
      rings_.add(ring, std::span(rings.walls).subspan(from, to - from));
      boxes_.push_back(bounding_box(ring));
    }
    nodes_[at].last = rings_.size();
    return;
  }
  const double middle = across ? (box.x0 + box.x1) / 2.0 : (box.y0 + box.y1) / 2.0;
  Box low_box = box;
  Box high_box = box;
  // The line at the middle walked so that the lower half lies on its left, and the same line
  // walked back for the upper half.
  Point start{middle, box.y0};
  Point end{middle, box.y1};
  if (across) {
    low_box.x1 = middle;
    high_box.x0 = middle;
  } else {
    start = {box.x1, middle};
    end = {box.x0, middle};
    low_box.y1 = middle;
    high_box.y0 = middle;
  }
  const std::size_t low = nodes_.size();
  // The two children sit side by side at low and low + 1, which is how contains finds the upper
  // one.
  nodes_[at].low = low;
  nodes_.push_back({low_box, 0, 0, 0});
  nodes_.push_back({high_box, 0, 0, 0});
  std::vector<Point> out;
  std::vector<unsigned char> out_walls;
  for (const bool lower : {true, false}) {
    FlaggedRings half;
    for (std::size_t k = 0; k < rings.size(); ++k) {
      const std::size_t from = rings.starts[k];
      const std::size_t to = rings.starts[k + 1];
      const std::span<const Point> ring(rings.points.data() + from, to - from);
      const std::span<const unsigned char> walls(rings.walls.data() + from, to - from);
      clip_to_half_plane(ring, walls, lower ? start : end, lower ? end : start, out, out_walls,
                         tile_bridge);
      // A ring lying wholly on the other side clips to nothing and is dropped.
      if (!out.empty()) half.add(out, out_walls);
    }
    // The tree is built depth first, so the lower subtree's leaves take their places in rings_
    // before the upper subtree's do.
    split(lower ? low : low + 1, half, side, few, depth + 1);
  }
}

}  // namespace sensor_grid
