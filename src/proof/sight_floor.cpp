// The largest distance from a point of the floor to its k-th nearest site in sight.
//
// Let S(p) be the sites that see p and f(p) the k-th smallest distance from p to them. A site s
// sees exactly the points of its seen region V(s), a closed polygon whose boundary runs along
// obstacles (the floor's edges and the walls) and along windows: pieces of rays from s past an
// obstacle's end. Call both kinds of boundary pieces. Inside each open face of the arrangement
// of all pieces S is constant, and the face lies wholly on the floor or wholly off it. Cut a
// face by the order-k Voronoi diagram of its S: on each part f is the largest distance to k
// fixed sites, a convex function, so its supremum over the part is reached at a vertex of the
// part's closure: a point where two pieces meet or one ends, a point of a piece equally far from
// two sites, or a point equally far from three. Each such point c is a candidate. Near c the
// pieces through c cut the directions into open sectors, and each face touching c holds
// c + eps u for the directions u of one sector; S there is that of c + eps u, and the
// supremum is the largest, over candidates and their sectors on the floor, of the k-th
// distance from c to the sites that see c + eps u. (Blocking is an open condition, so the
// points of the pieces themselves, seen by every site that sees a face beside them, hold no
// larger value.) eps stays a symbol: a sign at c + eps u + eps^2 w, w square to u, is the sign
// at c, else along u, else along w, and is never zero.
//
// Locality. The floor is cut into the cells of a KthGrid. For a bound R, a cell needs only the
// sites within R of it: a site farther away is farther than R from each of the cell's points,
// so it never changes a k-th distance of at most R. Restricted to those sites, the argument
// above holds cell by cell with the pieces that meet the cell (obstacles, and the windows of
// those sites): where the true supremum F is at most R, the largest candidate value is F, and
// where it is not, some candidate's value exceeds R. A pass whose answer exceeds R is run
// again with R at least the answer (which the candidate that gave it then measures exactly),
// until the answer is within R or R spans the floor; a sector that fewer than k of all
// the sites see ends the search at once (none in sight).
//
// Arithmetic. Pieces lie on lines through two mesh points, and bisectors of two sites are
// integer lines too, so a candidate is x / d, y / d with |d| < 2^68 and |x|, |y| < 2^100 (a
// circumcentre as in kth_floor.cpp); window ends come from exact_point, below those sizes.
// Signs at a candidate are taken in 256 bits, the side of a seen region's edge in 512, and the
// distances are rounded up exactly by root_up.
#include "proof/sight_floor.h"

#include <algorithm>
#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "proof/exact_root.h"
#include "proof/kth_grid.h"
#include "sight/turns.h"
#include "sight/visibility.h"

namespace sensor_grid::exact {
namespace {

using Wide = boost::multiprecision::int256_t;
using Wider = boost::multiprecision::int512_t;

constexpr double infinity = std::numeric_limits<double>::infinity();

double approx(int128 value) { return static_cast<double>(value); }

template <typename Number>
int sign_of(const Number& value) {
  return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// A point x / w, y / w of the plane, w > 0, with its rounded coordinates.
struct HPoint {
  int128 x = 0;
  int128 y = 0;
  int128 w = 1;
  double fx = 0.0;
  double fy = 0.0;
  // x, y and w rounded.
  double rx = 0.0;
  double ry = 0.0;
  double rw = 1.0;
};

HPoint hpoint(int128 x, int128 y, int128 w) {
  if (w < 0) {
    x = -x;
    y = -y;
    w = -w;
  }
  const double rx = approx(x);
  const double ry = approx(y);
  const double rw = approx(w);
  return {x, y, w, rx / rw, ry / rw, rx, ry, rw};
}

HPoint hpoint(IntPoint p) { return hpoint(p.x, p.y, 1); }

// The points where a x + b y + c = 0.
struct Line {
  int128 a = 0;
  int128 b = 0;
  int128 c = 0;
};

Line line_through(IntPoint p, Step d) {
  return {-int128{d.y}, int128{d.x}, int128{d.y} * p.x - int128{d.x} * p.y};
}

int side_of(const Line& l, const HPoint& q) {
  // In rounded arithmetic first: each of the three terms is within 2^-50 of itself.
  const double a = approx(l.a) * q.rx;
  const double b = approx(l.b) * q.ry;
  const double c = approx(l.c) * q.rw;
  const double value = a + b + c;
  if (std::abs(value) > 0x1p-45 * (std::abs(a) + std::abs(b) + std::abs(c))) {
    return value > 0 ? 1 : -1;
  }
  return sign_of(Wide(l.a) * q.x + Wide(l.b) * q.y + Wide(l.c) * q.w);
}

// Where two lines meet; w is 0 when they are parallel.
HPoint meet(const Line& l, const Line& m) {
  const int128 w = l.a * m.b - m.a * l.b;
  if (w == 0) return {0, 0, 0, 0.0, 0.0, 0.0, 0.0, 0.0};
  return hpoint(l.b * m.c - m.b * l.c, l.c * m.a - m.c * l.a, w);
}

// A piece of boundary from `from` to `to` along `along`: an obstacle (an edge of the floor,
// which has the floor on its left, or a wall), or a window of a site's seen region.
struct Piece {
  HPoint from;
  HPoint to;
  Step along;
  Line line;
  bool edge = false;
  std::uint32_t site = 0;  // whose window it is, or no_site
};

constexpr std::uint32_t no_site = std::numeric_limits<std::uint32_t>::max();

// The sign of (q - p) . d, exactly.
int along_sign(const HPoint& p, const HPoint& q, Step d) {
  return sign_of((Wide(q.x) * p.w - Wide(p.x) * q.w) * d.x +
                 (Wide(q.y) * p.w - Wide(p.y) * q.w) * d.y);
}

// A direction out of a candidate along a piece, and, for an edge of the floor, whether the
// floor lies counterclockwise of it.
struct Ray {
  Step d;
  bool edge = false;
  bool floor_counterclockwise = false;
};

// A point c + eps u + eps^2 w for every small enough eps.
struct Probe {
  HPoint c;
  Step u;
  Step w;
};

// The sign of the cross product of d with the probe's offset from `origin`.
int turn_to(Step d, IntPoint origin, const Probe& p) {
  // In rounded arithmetic first: the rounded point lies within 2^-20 of the true one.
  const double dx = static_cast<double>(d.x);
  const double dy = static_cast<double>(d.y);
  const double a = dx * (p.c.fy - origin.y);
  const double b = dy * (p.c.fx - origin.x);
  if (const double value = a - b; std::abs(value) > 0x1p-40 * (std::abs(a) + std::abs(b)) +
                                                        0x1p-18 * (std::abs(dx) + std::abs(dy))) {
    return value > 0 ? 1 : -1;
  }
  const int128 ex = p.c.x - int128{origin.x} * p.c.w;
  const int128 ey = p.c.y - int128{origin.y} * p.c.w;
  if (const int s = sign_of(Wide(d.x) * ey - Wide(d.y) * ex); s != 0) return s;
  if (const int s = sign(cross(d, p.u)); s != 0) return s;
  return sign(cross(d, p.w));
}

Wider det(const HPoint& p, const HPoint& q, int128 rx, int128 ry, int128 rw) {
  return Wider(p.x) * (Wider(q.y) * rw - Wider(q.w) * ry) -
         Wider(p.y) * (Wider(q.x) * rw - Wider(q.w) * rx) +
         Wider(p.w) * (Wider(q.x) * ry - Wider(q.y) * rx);
}

// The side of the line from p to q on which the probe lies: 1 on the left.
int side_of(const HPoint& p, const HPoint& q, const Probe& probe) {
  // In rounded arithmetic first: each rounded point lies within 2^-20 of the true one.
  const double ux = q.fx - p.fx;
  const double uy = q.fy - p.fy;
  const double cx = probe.c.fx - p.fx;
  const double cy = probe.c.fy - p.fy;
  const double a = ux * cy;
  const double b = uy * cx;
  if (const double value = a - b;
      std::abs(value) > 0x1p-40 * (std::abs(a) + std::abs(b)) +
                            0x1p-17 * (std::abs(ux) + std::abs(uy) + std::abs(cx) + std::abs(cy))) {
    return value > 0 ? 1 : -1;
  }
  if (const int s = sign_of(det(p, q, probe.c.x, probe.c.y, probe.c.w)); s != 0) return s;
  if (const int s = sign_of(det(p, q, probe.u.x, probe.u.y, 0)); s != 0) return s;
  return sign_of(det(p, q, probe.w.x, probe.w.y, 0));
}

// A triangle of a seen region: the viewpoint and two corners turning counterclockwise.
struct Fan {
  Step du;
  Step dv;
  HPoint u;
  HPoint v;
};

// What one site sees: its region as triangles around it, and its windows.
struct Seen {
  IntPoint viewpoint;
  std::vector<Fan> fans;
};

bool sees_probe(const Seen& seen, const Probe& probe) {
  for (const Fan& fan : seen.fans) {
    if (turn_to(fan.du, seen.viewpoint, probe) <= 0) continue;
    if (turn_to(fan.dv, seen.viewpoint, probe) >= 0) continue;
    return side_of(fan.u, fan.v, probe) > 0;
  }
  return false;
}

// The distance from c to the site, rounded up exactly.
double distance_up(const HPoint& c, IntPoint site) {
  const int128 ex = c.x - site.x * c.w;
  const int128 ey = c.y - site.y * c.w;
  const double fx = approx(ex) / approx(c.w);
  const double fy = approx(ey) / approx(c.w);
  return root_up(ex, ey, c.w, std::sqrt(fx * fx + fy * fy));
}

bool is_viewpoint(IntPoint viewpoint, const SightVertex& v) {
  return !v.hit && v.through == viewpoint;
}

// The seen region of `site`, and its windows appended to `pieces`.
Seen seen_from(const SightObstacles& obstacles, IntPoint site, std::uint32_t index,
               std::vector<Piece>& pieces) {
  Seen seen{site, {}};
  const VisibilityPolygon region = visibility_polygon(obstacles, site);
  const std::vector<SightVertex>& corners = region.boundary;
  for (std::size_t k = 0; k < corners.size(); ++k) {
    const SightVertex& a = corners[k];
    const SightVertex& b = corners[k + 1 < corners.size() ? k + 1 : 0];
    if (is_viewpoint(site, a) && is_viewpoint(site, b)) continue;
    if (is_viewpoint(site, a) || is_viewpoint(site, b)) {
      // A side of the region along a ray from the viewpoint standing on the floor's edge.
      const SightVertex& other = is_viewpoint(site, a) ? b : a;
      const RationalPoint r = exact_point(site, other);
      const Step d = step(site, other.through);
      pieces.push_back(
          {hpoint(site), hpoint(r.x, r.y, r.denominator), d, line_through(site, d), false, index});
      continue;
    }
    const Step da = step(site, a.through);
    const Step db = step(site, b.through);
    const HPoint pa = [&] {
      const RationalPoint r = exact_point(site, a);
      return hpoint(r.x, r.y, r.denominator);
    }();
    const HPoint pb = [&] {
      const RationalPoint r = exact_point(site, b);
      return hpoint(r.x, r.y, r.denominator);
    }();
    if (same_direction(da, db)) {
      Piece window{pa, pb, da, line_through(site, da), false, index};
      const int order = along_sign(pa, pb, da);
      if (order == 0) continue;
      if (order < 0) std::swap(window.from, window.to);
      pieces.push_back(window);
    } else if (cross(da, db) > 0) {
      seen.fans.push_back({da, db, pa, pb});
    }
  }
  return seen;
}

Piece obstacle_piece(const Obstacle& o) {
  const Step d = step(o.segment.a, o.segment.b);
  return {
      hpoint(o.segment.a), hpoint(o.segment.b), d, line_through(o.segment.a, d), o.edge, no_site};
}

// Whether the segment from (x0, y0) to (x1, y1) meets the box, in rounded arithmetic.
bool meets(const CellBox& box, double x0, double y0, double x1, double y1) {
  double t0 = 0.0;
  double t1 = 1.0;
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const auto clip = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    return t0 <= t1;
  };
  return clip(-dx, x0 - box.x0) && clip(dx, box.x1 - x0) && clip(-dy, y0 - box.y0) &&
         clip(dy, box.y1 - y0);
}

class Search {
 public:
  Search(const SightObstacles& obstacles, std::span<const IntPoint> sites, int k)
      : sites_(sites), k_(static_cast<std::size_t>(k)), grid_(obstacles.floor, sites) {
    for (const Obstacle& o : obstacles_of(obstacles)) pieces_.push_back(obstacle_piece(o));
    for (std::size_t i = 0; i < sites.size(); ++i) {
      seen_.push_back(seen_from(obstacles, sites[i], static_cast<std::uint32_t>(i), pieces_));
    }
    const double slack = grid_.cell_size() * 0.01 + 2.0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> marks;  // cell, piece
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
      const Piece& p = pieces_[i];
      const double dx = p.to.fx - p.from.fx;
      const double dy = p.to.fy - p.from.fy;
      const double length = std::sqrt(dx * dx + dy * dy);
      const double steps = std::ceil(length / (grid_.cell_size() / 2)) + 1;
      int last = -1;
      for (double t = 0; t <= steps; ++t) {
        const double f = std::min(t / steps, 1.0);
        const int column = grid_.column_of(p.from.fx + f * (p.to.fx - p.from.fx));
        const int row = grid_.row_of(p.from.fy + f * (p.to.fy - p.from.fy));
        const int cell = row * grid_.columns() + column;
        if (cell == last) continue;
        last = cell;
        for (int r = std::max(row - 1, 0); r <= std::min(row + 1, grid_.rows() - 1); ++r) {
          for (int c = std::max(column - 1, 0); c <= std::min(column + 1, grid_.columns() - 1);
               ++c) {
            CellBox box = grid_.widened(c, r);
            box = {box.x0 - slack, box.y0 - slack, box.x1 + slack, box.y1 + slack};
            if (meets(box, p.from.fx, p.from.fy, p.to.fx, p.to.fy)) {
              marks.emplace_back(static_cast<std::uint32_t>(r * grid_.columns() + c),
                                 static_cast<std::uint32_t>(i));
            }
          }
        }
      }
    }
    std::sort(marks.begin(), marks.end());
    marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
    const auto cells = static_cast<std::size_t>(grid_.columns() * grid_.rows());
    start_.assign(cells + 1, 0);
    for (const auto& [cell, piece] : marks) ++start_[cell + 1];
    for (std::size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
    for (const auto& [cell, piece] : marks) list_.push_back(piece);
    near_mark_.assign(sites.size(), 0);
  }

  // The largest candidate value with the sites within `bound` of each cell; infinite when some
  // sector of the floor is seen by fewer than k sites at all.
  Candidate pass(double bound) {
    Candidate worst;
    for (int row = 0; row < grid_.rows(); ++row) {
      for (int column = 0; column < grid_.columns(); ++column) {
        cell(column, row, bound, worst);
        if (worst.distance == infinity) return worst;
      }
    }
    return worst;
  }

  // Each cell's largest candidate value beyond `bound`, with the sites within it of the cell.
  std::vector<Candidate> beyond(double bound) {
    std::vector<Candidate> found;
    for (int row = 0; row < grid_.rows(); ++row) {
      for (int column = 0; column < grid_.columns(); ++column) {
        Candidate worst;
        cell(column, row, bound, worst);
        if (worst.distance > bound) found.push_back(worst);
      }
    }
    return found;
  }

 private:
  void cell(int column, int row, double bound, Candidate& worst) {
    const auto index = static_cast<std::size_t>(row * grid_.columns() + column);
    const std::span<const std::uint32_t> marked(list_.data() + start_[index],
                                                list_.data() + start_[index + 1]);
    if (marked.empty() && !grid_.cell_on_floor(column, row)) return;
    reach_ = grid_.near_sites(column, row, bound, near_);
    ++stamp_;
    for (const std::uint32_t i : near_) near_mark_[i] = stamp_;
    local_.clear();
    for (const std::uint32_t i : marked) {
      const Piece& p = pieces_[i];
      if (p.site == no_site || near_mark_[p.site] == stamp_) local_.push_back(i);
    }
    box_ = grid_.widened(column, row);

    for (const std::uint32_t i : local_) {
      for (const HPoint& end : {pieces_[i].from, pieces_[i].to}) {
        if (holds(end)) consider(end, worst);
      }
      if (worst.distance == infinity) return;
    }
    for (std::size_t a = 0; a < local_.size(); ++a) {
      const Piece& p = pieces_[local_[a]];
      for (std::size_t b = a + 1; b < local_.size(); ++b) {
        const Piece& q = pieces_[local_[b]];
        const HPoint c = meet(p.line, q.line);
        if (c.w == 0 || !holds(c) || !near_piece(p, c) || !near_piece(q, c)) continue;
        consider(c, worst);
        if (worst.distance == infinity) return;
      }
    }
    for (std::size_t i = 0; i < near_.size(); ++i) {
      const IntPoint& s = sites_[near_[i]];
      for (std::size_t j = i + 1; j < near_.size(); ++j) {
        const IntPoint& t = sites_[near_[j]];
        const Line bisector{
            2 * (int128{t.x} - s.x), 2 * (int128{t.y} - s.y),
            int128{s.x} * s.x + int128{s.y} * s.y - int128{t.x} * t.x - int128{t.y} * t.y};
        if (bisector.a == 0 && bisector.b == 0) continue;
        for (const std::uint32_t l : local_) {
          const Piece& p = pieces_[l];
          const HPoint c = meet(bisector, p.line);
          if (c.w == 0 || !holds(c) || !near_piece(p, c)) continue;
          consider(c, worst);
          if (worst.distance == infinity) return;
        }
      }
    }
    circumcentres(worst);
  }

  void circumcentres(Candidate& worst) {
    for (std::size_t i = 0; i < near_.size(); ++i) {
      const IntPoint& a = sites_[near_[i]];
      for (std::size_t j = i + 1; j < near_.size(); ++j) {
        const IntPoint& b = sites_[near_[j]];
        const std::int64_t bx = std::int64_t{b.x} - a.x;
        const std::int64_t by = std::int64_t{b.y} - a.y;
        const int128 b2 = int128{bx} * bx + int128{by} * by;
        if (approx(b2) > 4 * reach_ * reach_) continue;
        for (std::size_t l = j + 1; l < near_.size(); ++l) {
          const IntPoint& c = sites_[near_[l]];
          const std::int64_t cx = std::int64_t{c.x} - a.x;
          const std::int64_t cy = std::int64_t{c.y} - a.y;
          const int128 d = 2 * (int128{bx} * cy - int128{by} * cx);
          if (d == 0) continue;
          const int128 c2 = int128{cx} * cx + int128{cy} * cy;
          const int128 ux = cy * b2 - by * c2;
          const int128 uy = bx * c2 - cx * b2;
          const HPoint centre = hpoint(a.x * d + ux, a.y * d + uy, d);
          if (!holds(centre)) continue;
          const double dx = centre.fx - a.x;
          const double dy = centre.fy - a.y;
          if (dx * dx + dy * dy > reach_ * reach_) continue;
          consider(centre, worst);
          if (worst.distance == infinity) return;
        }
      }
    }
  }

  bool holds(const HPoint& c) const {
    return c.fx >= box_.x0 && c.fx <= box_.x1 && c.fy >= box_.y0 && c.fy <= box_.y1;
  }

  // Whether c, on the piece's line, lies on the piece or within a sliver of it.
  static bool near_piece(const Piece& p, const HPoint& c) {
    const double dx = p.to.fx - p.from.fx;
    const double dy = p.to.fy - p.from.fy;
    const double t = ((c.fx - p.from.fx) * dx + (c.fy - p.from.fy) * dy);
    const double length2 = dx * dx + dy * dy;
    const double slack = 1e-6 * length2 + 4 * std::sqrt(length2);
    return t >= -slack && t <= length2 + slack;
  }

  // The directions out of c along the local pieces through it.
  void rays_at(const HPoint& c) {
    rays_.clear();
    for (const std::uint32_t i : local_) {
      const Piece& p = pieces_[i];
      if (side_of(p.line, c) != 0) continue;
      const int from = along_sign(p.from, c, p.along);
      const int to = along_sign(p.to, c, p.along);
      if (from < 0 || to > 0) continue;
      if (to < 0) rays_.push_back({p.along, p.edge, true});
      if (from > 0) rays_.push_back({{-p.along.x, -p.along.y}, p.edge, false});
    }
    const Step east{1, 0};
    std::sort(rays_.begin(), rays_.end(), [&](const Ray& a, const Ray& b) {
      if (angle_less(east, a.d, b.d)) return true;
      if (angle_less(east, b.d, a.d)) return false;
      return a.edge > b.edge;
    });
    rays_.erase(std::unique(rays_.begin(), rays_.end(),
                            [](const Ray& a, const Ray& b) { return same_direction(a.d, b.d); }),
                rays_.end());
  }

  // Measures the candidate in each sector around it that lies on the floor.
  void consider(const HPoint& c, Candidate& worst) {
    rays_at(c);
    if (rays_.empty()) {
      const RatPoint r{c.x, c.y, c.w};
      if (!on_floor(r, grid_.row_walls(c.fy))) return;
      measure(c, {1, 0}, worst);
      return;
    }
    for (std::size_t i = 0; i < rays_.size(); ++i) {
      const Ray& a = rays_[i];
      const Ray& b = rays_[i + 1 < rays_.size() ? i + 1 : 0];
      // The nearest edge of the floor clockwise of the sector decides whether it is floor.
      bool floor = true;
      bool decided = false;
      for (std::size_t back = 0; back < rays_.size() && !decided; ++back) {
        const Ray& r = rays_[(i + rays_.size() - back) % rays_.size()];
        if (!r.edge) continue;
        floor = r.floor_counterclockwise;
        decided = true;
      }
      if (!decided) {
        const RatPoint r{c.x, c.y, c.w};
        floor = on_floor(r, grid_.row_walls(c.fy));
      }
      if (!floor) continue;
      const Step u = cross(a.d, b.d) > 0 ? Step{a.d.x + b.d.x, a.d.y + b.d.y} : Step{-a.d.y, a.d.x};
      measure(c, u, worst);
      if (worst.distance == infinity) return;
    }
  }

  // The k-th distance from c to the sites that see c + eps u, if it may be the largest yet.
  void measure(const HPoint& c, Step u, Candidate& worst) {
    const Probe probe{c, u, {-u.y, u.x}};
    order_.clear();
    for (const std::uint32_t i : near_) {
      const double dx = sites_[i].x - c.fx;
      const double dy = sites_[i].y - c.fy;
      order_.emplace_back(dx * dx + dy * dy, i);
    }
    std::sort(order_.begin(), order_.end());
    exact_.clear();
    std::size_t seen = 0;
    double cutoff = infinity;
    for (const auto& [square, i] : order_) {
      if (square > cutoff) break;
      if (!sees_probe(seen_[i], probe)) continue;
      ++seen;
      exact_.push_back(distance_up(c, sites_[i]));
      if (seen == k_) {
        const double estimate = std::sqrt(square);
        if (estimate + estimate * 0x1p-30 + 0x1p-14 <= worst.distance) return;
        const double far = estimate + estimate * 0x1p-30 + 0x1p-14;
        cutoff = far * far;
      }
    }
    if (seen < k_) {
      // Fewer than k of the sites near the cell see it: look at all of them.
      for (std::size_t i = 0; i < sites_.size(); ++i) {
        if (near_mark_[i] == stamp_ || !sees_probe(seen_[i], probe)) continue;
        ++seen;
        exact_.push_back(distance_up(c, sites_[i]));
      }
      if (seen < k_) {
        worst = {infinity, c.fx, c.fy};
        return;
      }
    }
    const auto kth = exact_.begin() + static_cast<std::ptrdiff_t>(k_ - 1);
    std::nth_element(exact_.begin(), kth, exact_.end());
    keep_larger(worst, {*kth, c.fx, c.fy});
  }

  std::span<const IntPoint> sites_;
  std::size_t k_;
  KthGrid grid_;
  std::vector<Piece> pieces_;
  std::vector<Seen> seen_;
  std::vector<std::uint32_t> start_;
  std::vector<std::uint32_t> list_;
  // The cell at work.
  std::vector<std::uint32_t> near_;
  std::vector<std::uint32_t> near_mark_;
  std::uint32_t stamp_ = 0;
  std::vector<std::uint32_t> local_;
  CellBox box_;
  double reach_ = 0.0;
  std::vector<Ray> rays_;
  std::vector<std::pair<double, std::uint32_t>> order_;
  std::vector<double> exact_;
};

}  // namespace

std::vector<Candidate> kth_beyond_in_sight(const SightObstacles& obstacles,
                                           std::span<const IntPoint> sites, int k, double reach) {
  if (obstacles.floor.corners.empty()) return {};
  if (k < 1 || sites.size() < static_cast<std::size_t>(k)) {
    const IntPoint corner = obstacles.floor.corners.front();
    return {{infinity, approx(corner.x), approx(corner.y)}};
  }
  Search search(obstacles, sites, k);
  return search.beyond(std::max(reach, 1.0));
}

Candidate worst_kth_in_sight(const SightObstacles& obstacles, std::span<const IntPoint> sites,
                             int k, double reach) {
  const IntPolygon& floor = obstacles.floor;
  if (floor.corners.empty()) return {};
  if (k < 1 || sites.size() < static_cast<std::size_t>(k)) {
    return {infinity, approx(floor.corners.front().x), approx(floor.corners.front().y)};
  }
  double x0 = floor.corners.front().x, x1 = x0, y0 = floor.corners.front().y, y1 = y0;
  for (const IntPoint& p : floor.corners) {
    x0 = std::min(x0, static_cast<double>(p.x));
    x1 = std::max(x1, static_cast<double>(p.x));
    y0 = std::min(y0, static_cast<double>(p.y));
    y1 = std::max(y1, static_cast<double>(p.y));
  }
  for (const IntPoint& p : sites) {
    x0 = std::min(x0, static_cast<double>(p.x));
    x1 = std::max(x1, static_cast<double>(p.x));
    y0 = std::min(y0, static_cast<double>(p.y));
    y1 = std::max(y1, static_cast<double>(p.y));
  }
  // Every site lies within this of every point of the floor.
  const double span = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0)) + 2;
  Search search(obstacles, sites, k);
  double bound = std::clamp(reach, 1.0, span);
  while (true) {
    const Candidate worst = search.pass(bound);
    if (worst.distance <= bound || bound >= span) return worst;
    bound = std::min(std::max(worst.distance + worst.distance * 0x1p-20 + 1, bound * 1.25), span);
  }
}

}  // namespace sensor_grid::exact
