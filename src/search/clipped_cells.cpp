#include "search/clipped_cells.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace sensor_grid {
namespace {

bool same_bits(const Point& a, const Point& b) {
  return std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x) &&
         std::bit_cast<std::uint64_t>(a.y) == std::bit_cast<std::uint64_t>(b.y);
}

double distance2(const Point& a, const Point& b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// Writes into `out` the part of the convex polygon `in` nearer to `site` than to `other`; false,
// with `out` untouched, when every vertex of `in` is on the side of `site`, so that the part
// is `in` itself.
bool clip_by_bisector(const std::vector<Point>& in, const Point& site, const Point& other,
                      std::vector<Point>& out) {
  const double nx = other.x - site.x;
  const double ny = other.y - site.y;
  const double mx = (site.x + other.x) / 2.0;
  const double my = (site.y + other.y) / 2.0;
  const auto side = [&](const Point& a) { return (a.x - mx) * nx + (a.y - my) * ny; };
  // Each vertex's side measured once; cells rarely have more corners than this.
  constexpr std::size_t few = 32;
  double sides[few];
  const std::size_t n = in.size();
  const bool measured = n <= few;
  bool any_beyond = false;
  for (std::size_t k = 0; k < n; ++k) {
    const double d = side(in[k]);
    if (measured) sides[k] = d;
    any_beyond = any_beyond || !(d <= 0.0);
  }
  if (!any_beyond) return false;
  out.clear();
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t next = k + 1 < n ? k + 1 : 0;
    const Point& a = in[k];
    const Point& b = in[next];
    const double da = measured ? sides[k] : side(a);
    const double db = measured ? sides[next] : side(b);
    if (da <= 0.0) out.push_back(a);
    if ((da < 0.0 && db > 0.0) || (da > 0.0 && db < 0.0)) {
      const double t = da / (da - db);
      out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
    }
  }
  return true;
}

// A cell whose three by three buckets hold more sites than this finds its neighbours nearest
// first in a tree: where sites crowd into a few buckets, clipping by every one of them would
// cost each cell all the others.
constexpr std::size_t crowded = 256;

// The squared distance from `site` to the farthest vertex of `polygon`.
double farthest2(const std::vector<Point>& polygon, const Point& site) {
  double d2 = 0.0;
  for (const Point& v : polygon) d2 = std::max(d2, distance2(v, site));
  return d2;
}

// The squared distance beyond which a site's bisector cannot cut a polygon whose vertices lie
// within sqrt(`farthest2`) of the cell's site: twice that, with room for the rounding of
// clip_by_bisector on coordinates up to `size`, so that skipping such a site changes nothing.
double cutting_reach2(double farthest2, double size) {
  const double reach = 2.0 * std::sqrt(farthest2) + 1e-9 * (1.0 + size);
  return reach * reach;
}

// Where the box lies from the line from `c0` to `c1`: -1 wholly on its left, 1 wholly on its
// right, 0 across it, judged at its corners.
int box_side(const Box& box, Point c0, Point c1) {
  const double nx = c1.y - c0.y;
  const double ny = c0.x - c1.x;
  int left = 0;
  int right = 0;
  for (const Point& corner : {Point{box.x0, box.y0}, Point{box.x1, box.y0}, Point{box.x1, box.y1},
                              Point{box.x0, box.y1}}) {
    const double d = (corner.x - c0.x) * nx + (corner.y - c0.y) * ny;
    left += d < 0.0;
    right += d > 0.0;
  }
  return left == 4 ? -1 : right == 4 ? 1 : 0;
}

}  // namespace

void ClippedCells::start_cell(const Point& site, double length, double breadth) {
  const double x0 = std::max(0.0, site.x - reach_);
  const double y0 = std::max(0.0, site.y - reach_);
  const double x1 = std::min(length, site.x + reach_);
  const double y1 = std::min(breadth, site.y + reach_);
  polygon_.assign({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

void ClippedCells::bucket(std::span<const Point> sites, double length, double breadth) {
  const auto n = static_cast<double>(sites.size());
  bucket_size_ = std::max({std::sqrt(length * breadth / n), std::max(length, breadth) / n, 1e-300});
  columns_ = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(length / bucket_size_)));
  rows_ = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(breadth / bucket_size_)));
  const auto buckets = static_cast<std::size_t>(columns_ * rows_);
  bucket_start_.assign(buckets + 1, 0);
  for (const Point& p : sites) ++bucket_start_[bucket_of(p) + 1];
  for (std::size_t k = 0; k < buckets; ++k) bucket_start_[k + 1] += bucket_start_[k];
  bucket_sites_.resize(sites.size());
  std::vector<std::size_t> fill(bucket_start_.begin(), bucket_start_.end() - 1);
  for (std::size_t i = 0; i < sites.size(); ++i) bucket_sites_[fill[bucket_of(sites[i])]++] = i;
  nearest_ = NearestSites();
}

void ClippedCells::clip_nearest_first(std::span<const Point> sites, std::size_t i) {
  if (nearest_.empty()) nearest_.build(sites);
  const Point& site = sites[i];
  // A site clips the cell only if nearer than twice the cell's farthest vertex.
  double limit = 4.0 * farthest2(polygon_, site);
  nearest_.visit_within(sites, i, limit, [&](std::size_t j, double) {
    if (j == i || (sites[j].x == site.x && sites[j].y == site.y)) return;
    if (!clip_by_bisector(polygon_, site, sites[j], clipped_)) return;
    polygon_.swap(clipped_);
    limit = 4.0 * farthest2(polygon_, site);
  });
}

void ClippedCells::clip_cell(std::span<const Point> sites, std::size_t i, double length,
                             double breadth) {
  const Point& site = sites[i];
  start_cell(site, length, breadth);
  const auto column =
      std::clamp<std::int64_t>(static_cast<std::int64_t>(site.x / bucket_size_), 0, columns_ - 1);
  const auto row =
      std::clamp<std::int64_t>(static_cast<std::int64_t>(site.y / bucket_size_), 0, rows_ - 1);
  std::size_t near = 0;
  for (std::int64_t r = std::max<std::int64_t>(0, row - 1); r <= std::min(rows_ - 1, row + 1);
       ++r) {
    const auto b = static_cast<std::size_t>(r * columns_);
    near += bucket_start_[b + static_cast<std::size_t>(std::min(columns_ - 1, column + 1)) + 1] -
            bucket_start_[b + static_cast<std::size_t>(std::max<std::int64_t>(0, column - 1))];
  }
  if (near > crowded) {
    clip_nearest_first(sites, i);
    rings_seen_ = -1;
    return;
  }
  const double size = length + breadth;
  // How far a site may stand and still cut the cell, measured at the start of each ring after
  // the first: the cell only shrinks, so the reach holds to the ring's end.
  double reach2 = HUGE_VAL;
  const std::int64_t rings = std::max(columns_, rows_);
  for (std::int64_t ring = 0; ring <= rings; ++ring) {
    if (ring >= 1) {
      const double far2 = farthest2(polygon_, site);
      // Every site in this ring of buckets is at least (ring - 1) buckets away; it clips the
      // cell only if nearer than twice the cell's farthest vertex.
      const double reach = static_cast<double>(ring - 1) * bucket_size_;
      if (ring >= 2 && reach * reach > 4.0 * far2) {
        rings_seen_ = ring - 1;
        return;
      }
      reach2 = cutting_reach2(far2, size);
    }
    for (std::int64_t r = row - ring; r <= row + ring; ++r) {
      if (r < 0 || r >= rows_) continue;
      const bool edge_row = r == row - ring || r == row + ring;
      for (std::int64_t c = column - ring; c <= column + ring;
           c += edge_row ? 1 : std::max<std::int64_t>(1, 2 * ring)) {
        if (c < 0 || c >= columns_) continue;
        const auto b = static_cast<std::size_t>(r * columns_ + c);
        for (std::size_t k = bucket_start_[b]; k < bucket_start_[b + 1]; ++k) {
          const std::size_t j = bucket_sites_[k];
          if (j == i || (sites[j].x == site.x && sites[j].y == site.y) ||
              distance2(sites[j], site) > reach2 ||
              !clip_by_bisector(polygon_, site, sites[j], clipped_)) {
            continue;
          }
          polygon_.swap(clipped_);
        }
      }
    }
  }
  rings_seen_ = rings;
}

void ClippedCells::clip_to_floor(const Region& floor, Point site) {
  if (polygon_.empty()) return;
  const Box box = bounding_box(polygon_);
  if (!floor.walls_meet(box)) {
    // The whole cell lies on the floor or off it.
    if (!floor.contains(polygon_.size() < 3 ? site : polygon_[0])) return;
    vertices_.insert(vertices_.end(), polygon_.begin(), polygon_.end());
    on_floor_.insert(on_floor_.end(), polygon_.size(), 1);
    ring_starts_.push_back(vertices_.size());
    return;
  }
  const std::size_t m = polygon_.size();
  const bool tiled = !floor.tiles().empty();
  const auto clip_ring = [&](std::span<const Point> ring, std::span<const unsigned char> walls,
                             const Box& ring_box) {
    if (ring_box.x1 < box.x0 || ring_box.x0 > box.x1 || ring_box.y1 < box.y0 ||
        ring_box.y0 > box.y1) {
      return;
    }
    ring_.assign(ring.begin(), ring.end());
    walls_.assign(walls.begin(), walls.end());
    // Sutherland and Hodgman: the ring clipped by each edge's half-plane in turn. An edge that
    // leaves the half-plane is joined to the next that enters it along the edge's line: a bridge,
    // no wall.
    for (std::size_t e = 0; e < m && !ring_.empty(); ++e) {
      // A tile's ring is clipped only by the sides of the cell that cross its box.
      const int side = tiled ? box_side(ring_box, polygon_[e], polygon_[(e + 1) % m]) : 0;
      if (side < 0) continue;
      if (side > 0) return;
      clip_to_half_plane(ring_, walls_, polygon_[e], polygon_[(e + 1) % m], ring_out_, walls_out_);
      ring_.swap(ring_out_);
      walls_.swap(walls_out_);
    }
    if (ring_.empty()) return;
    const std::size_t n = ring_.size();
    for (std::size_t k = 0; k < n; ++k) {
      const unsigned char out = walls_[k];
      const unsigned char in = walls_[(k + n - 1) % n];
      vertices_.push_back(ring_[k]);
      on_floor_.push_back(
          out == 1 || in == 1 || (out == 0 && in == 0 && floor.contains(ring_[k])) ? 1 : 0);
    }
    ring_starts_.push_back(vertices_.size());
  };
  if (!floor.tiles().empty()) {
    floor.tiles().rings_meeting(box, clip_ring);
    return;
  }
  const auto clip_walls = [&](const Ring& ring) {
    all_walls_.assign(ring.size(), 1);
    clip_ring(ring, all_walls_, bounding_box(ring));
  };
  for (const Polygon& piece : floor.pieces()) {
    clip_walls(piece.outline);
    for (const Ring& hole : piece.holes) clip_walls(hole);
  }
}

void ClippedCells::prepare(std::span<const Point> sites, double length, double breadth,
                           double reach) {
  reused_sites_.clear();
  reach_ = reach;
  if (!sites.empty()) bucket(sites, length, breadth);
}

void ClippedCells::build_part(std::span<const Point> sites, std::size_t first, std::size_t last,
                              double length, double breadth) {
  build_cells(sites, first, last, length, breadth, nullptr);
}

void ClippedCells::build_part(std::span<const Point> sites, std::size_t first, std::size_t last,
                              const Region& floor) {
  build_cells(sites, first, last, floor.bounds().x1, floor.bounds().y1, &floor);
}

void ClippedCells::build_cells(std::span<const Point> sites, std::size_t first, std::size_t last,
                               double length, double breadth, const Region* floor) {
  reused_sites_.clear();
  vertices_.clear();
  on_floor_.clear();
  ring_starts_.assign(1, 0);
  cell_rings_.assign(1, 0);
  rings_.clear();
  for (std::size_t i = first; i < last; ++i) {
    add_cell(sites, i, length, breadth, floor);
    rings_.push_back(rings_seen_);
  }
}

void ClippedCells::add_cell(std::span<const Point> sites, std::size_t i, double length,
                            double breadth, const Region* floor) {
  clip_cell(sites, i, length, breadth);
  if (floor != nullptr) {
    clip_to_floor(*floor, sites[i]);
  } else {
    vertices_.insert(vertices_.end(), polygon_.begin(), polygon_.end());
    on_floor_.insert(on_floor_.end(), polygon_.size(), 1);
    ring_starts_.push_back(vertices_.size());
  }
  cell_rings_.push_back(ring_starts_.size() - 1);
}

void ClippedCells::build(std::span<const Point> sites, double length, double breadth) {
  build_all(sites, length, breadth, nullptr);
}

void ClippedCells::build(std::span<const Point> sites, const Region& floor) {
  build_all(sites, floor.bounds().x1, floor.bounds().y1, reusing_ ? &floor : nullptr, &floor);
}

void ClippedCells::build_all(std::span<const Point> sites, double length, double breadth,
                             const Region* key, const Region* floor) {
  const bool same_room = reused_length_ == length && reused_breadth_ == breadth &&
                         reused_floor_ == key && (floor == nullptr || key != nullptr);
  if (!reused_sites_.empty() && reused_sites_.size() == sites.size() && same_room) {
    rebuild(sites, length, breadth, floor);
  } else {
    prepare(sites, length, breadth, HUGE_VAL);
    build_cells(sites, 0, sites.size(), length, breadth, floor);
  }
  if (floor != nullptr && key == nullptr) return;
  reused_sites_.assign(sites.begin(), sites.end());
  reused_length_ = length;
  reused_breadth_ = breadth;
  reused_floor_ = key;
}

std::size_t ClippedCells::bucket_of(const Point& p) const {
  const auto column =
      std::clamp<std::int64_t>(static_cast<std::int64_t>(p.x / bucket_size_), 0, columns_ - 1);
  const auto row =
      std::clamp<std::int64_t>(static_cast<std::int64_t>(p.y / bucket_size_), 0, rows_ - 1);
  return static_cast<std::size_t>(row * columns_ + column);
}

void ClippedCells::rebuild(std::span<const Point> sites, double length, double breadth,
                           const Region* floor) {
  // The buckets where a site left or came, counted in sums over rectangles of buckets.
  const auto columns = static_cast<std::size_t>(columns_);
  const auto rows = static_cast<std::size_t>(rows_);
  moved_.assign(sites.size(), 0);
  changed_.assign((columns + 1) * (rows + 1), 0);
  std::size_t moves = 0;
  for (std::size_t i = 0; i < sites.size(); ++i) {
    if (same_bits(sites[i], reused_sites_[i])) continue;
    moved_[i] = 1;
    ++moves;
    for (const Point& p : {reused_sites_[i], sites[i]}) {
      const std::size_t b = bucket_of(p);
      ++changed_[(b / columns + 1) * (columns + 1) + b % columns + 1];
    }
  }
  if (moves == 0) return;
  if (moves > sites.size() / 2) {
    prepare(sites, length, breadth, HUGE_VAL);
    build_cells(sites, 0, sites.size(), length, breadth, floor);
    return;
  }
  for (std::size_t r = 1; r <= rows; ++r) {
    for (std::size_t c = 1; c <= columns; ++c) {
      changed_[r * (columns + 1) + c] += changed_[(r - 1) * (columns + 1) + c] +
                                         changed_[r * (columns + 1) + c - 1] -
                                         changed_[(r - 1) * (columns + 1) + c - 1];
    }
  }
  const auto changes_within = [&](std::size_t b, std::int64_t rings) {
    const auto column = static_cast<std::int64_t>(b % columns);
    const auto row = static_cast<std::int64_t>(b / columns);
    const auto c0 = static_cast<std::size_t>(std::max<std::int64_t>(0, column - rings));
    const auto c1 = static_cast<std::size_t>(std::min(columns_ - 1, column + rings)) + 1;
    const auto r0 = static_cast<std::size_t>(std::max<std::int64_t>(0, row - rings));
    const auto r1 = static_cast<std::size_t>(std::min(rows_ - 1, row + rings)) + 1;
    return changed_[r1 * (columns + 1) + c1] - changed_[r0 * (columns + 1) + c1] -
           changed_[r1 * (columns + 1) + c0] + changed_[r0 * (columns + 1) + c0];
  };

  bucket(sites, length, breadth);
  old_vertices_.swap(vertices_);
  old_on_floor_.swap(on_floor_);
  old_ring_starts_.swap(ring_starts_);
  old_cell_rings_.swap(cell_rings_);
  vertices_.clear();
  on_floor_.clear();
  ring_starts_.assign(1, 0);
  cell_rings_.assign(1, 0);
  for (std::size_t i = 0; i < sites.size(); ++i) {
    // A cell sees only the sites of the buckets it visited, in their order: where none of them
    // changed, it comes out as before.
    if (moved_[i] == 0 && rings_[i] >= 0 && changes_within(bucket_of(sites[i]), rings_[i]) == 0) {
      const auto from = static_cast<std::ptrdiff_t>(old_ring_starts_[old_cell_rings_[i]]);
      const auto to = static_cast<std::ptrdiff_t>(old_ring_starts_[old_cell_rings_[i + 1]]);
      for (std::size_t k = old_cell_rings_[i]; k < old_cell_rings_[i + 1]; ++k) {
        ring_starts_.push_back(vertices_.size() + old_ring_starts_[k + 1] -
                               static_cast<std::size_t>(from));
      }
      vertices_.insert(vertices_.end(), old_vertices_.begin() + from, old_vertices_.begin() + to);
      on_floor_.insert(on_floor_.end(), old_on_floor_.begin() + from, old_on_floor_.begin() + to);
      cell_rings_.push_back(ring_starts_.size() - 1);
    } else {
      add_cell(sites, i, length, breadth, floor);
      rings_[i] = rings_seen_;
    }
  }
}

double approximate_covering_radius(const ClippedCells& cells, std::span<const Point> sites) {
  double worst = 0.0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    for (std::size_t k = cells.first_ring(i); k < cells.first_ring(i + 1); ++k) {
      const std::span<const Point> ring = cells.ring(k);
      const std::span<const unsigned char> on_floor = cells.on_floor(k);
      for (std::size_t v = 0; v < ring.size(); ++v) {
        if (on_floor[v] != 0) worst = std::max(worst, distance2(ring[v], sites[i]));
      }
    }
  }
  return std::sqrt(worst);
}

std::vector<FarPoint> far_points(const ClippedCells& cells, std::span<const Point> sites,
                                 double reach) {
  std::vector<FarPoint> points;
  const double reach2 = reach * reach;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    double worst = reach2;
    Point at;
    for (std::size_t k = cells.first_ring(i); k < cells.first_ring(i + 1); ++k) {
      const std::span<const Point> ring = cells.ring(k);
      const std::span<const unsigned char> on_floor = cells.on_floor(k);
      for (std::size_t v = 0; v < ring.size(); ++v) {
        const double d = distance2(ring[v], sites[i]);
        if (on_floor[v] != 0 && d > worst) {
          worst = d;
          at = ring[v];
        }
      }
    }
    if (worst > reach2) points.push_back({at, i, std::sqrt(worst)});
  }
  return points;
}

}  // namespace sensor_grid
