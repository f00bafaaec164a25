// Along the wall a + t (b - a), 0 <= t <= 1, the squared distance to site s is
// |b - a|^2 t^2 - 2 u t + c with u = (b - a).(s - a) and c = |a - s|^2: every site has the same
// t^2 term, so the nearest site is the lowest of the lines c - 2 u t, and the largest distances
// lie where two lines of the lower envelope cross, or at the ends.
//
// Only the sites near a wall can be nearest along it. A wall is split into pieces a + t (b - a)
// for t in [k 2^-j, (k + 1) 2^-j], and one site s0 near the piece's middle is found. A site s
// nearest somewhere on the piece is there at least as near as s0; the difference of the squared
// distances to s and to s0 is linear along the wall, so s is at least as near as s0 at one end
// of the piece too. Only the sites within each end's distance from s0 of that end are kept: a
// site far off, in a crowd of sites all about as far, is kept only where it can win. A piece
// that keeps too many is halved. Leaving out a site that is nearest nowhere on the piece
// changes nothing there, and the ends of every piece are measured as well as the crossings
// inside it, so the largest value found is the true largest on the wall.
//
// With mesh coordinates below 2^31 in magnitude: differences are below 2^32, u below 2^65, c
// below 2^65, and the crossing t = num / den with num = c_r - c_l below 2^65 and
// den = 2 (u_r - u_l) below 2^67.
#include "proof/wall_maxima.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/hypotenuse.h"
#include "proof/exact_root.h"

namespace sensor_grid::exact {
namespace {

// Beyond this depth a piece is shorter than one mesh step, and is not halved again.
constexpr int deepest = 40;
// A piece that keeps more sites than this is halved.
constexpr std::size_t most_sites = 32;

struct Line {
  int128 u = 0;
  int128 c = 0;
  IntPoint site;
};

// Whether `middle` is nowhere strictly below both neighbours, whose u are smaller and larger:
// where it meets `right` is not after where it meets `left`.
bool hidden(const Line& left, const Line& middle, const Line& right) {
  return sign_of_difference(right.c - middle.c, middle.u - left.u, middle.c - left.c,
                            right.u - middle.u) <= 0;
}

struct Wall {
  IntPoint a;
  std::int64_t dx = 0;  // b - a
  std::int64_t dy = 0;
};

// Measures the point of the wall at t = k 2^-j at its distance from `site`.
void measure_end(Candidate& worst, const Wall& wall, int j, std::int64_t k, const IntPoint& site) {
  const int128 scale = int128{1} << j;
  const int128 gx = scale * (std::int64_t{wall.a.x} - site.x) + k * int128{wall.dx};
  const int128 gy = scale * (std::int64_t{wall.a.y} - site.y) + k * int128{wall.dy};
  const double ex = std::ldexp(static_cast<double>(gx), -j);
  const double ey = std::ldexp(static_cast<double>(gy), -j);
  const double estimate = std::sqrt(ex * ex + ey * ey);
  const double t = std::ldexp(static_cast<double>(k), -j);
  consider(worst, raised(estimate), wall.a.x + t * static_cast<double>(wall.dx),
           wall.a.y + t * static_cast<double>(wall.dy),
           [&] { return root_up(gx, gy, scale, estimate); });
}

// The envelope of the lines of `near` over the piece [k 2^-j, (k + 1) 2^-j] of the wall: its
// ends and the crossings inside it.
void measure_piece(Candidate& worst, const Wall& wall, int j, std::int64_t k,
                   std::span<const IntPoint> near, std::vector<Line>& lines,
                   std::vector<Line>& hull) {
  lines.clear();
  for (const IntPoint& s : near) {
    const std::int64_t sx = std::int64_t{s.x} - wall.a.x;
    const std::int64_t sy = std::int64_t{s.y} - wall.a.y;
    lines.push_back(
        {int128{wall.dx} * sx + int128{wall.dy} * sy, int128{sx} * sx + int128{sy} * sy, s});
  }
  std::sort(lines.begin(), lines.end(),
            [](const Line& p, const Line& q) { return p.u != q.u ? p.u < q.u : p.c < q.c; });
  hull.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Of lines with the same slope, the lowest comes first.
    if (i > 0 && lines[i].u == lines[i - 1].u) continue;
    while (hull.size() >= 2 && hidden(hull[hull.size() - 2], hull.back(), lines[i])) {
      hull.pop_back();
    }
    hull.push_back(lines[i]);
  }

  const int128 scale = int128{1} << j;
  // Where lines i and i + 1 of the hull meet: t = num / den, den > 0.
  const auto num = [&](std::size_t i) { return hull[i + 1].c - hull[i].c; };
  const auto den = [&](std::size_t i) { return 2 * (hull[i + 1].u - hull[i].u); };
  // The line lowest at the piece's start.
  std::size_t i = 0;
  while (i + 1 < hull.size() && num(i) * scale <= k * den(i)) ++i;
  measure_end(worst, wall, j, k, hull[i].site);
  for (; i + 1 < hull.size() && num(i) * scale < (k + 1) * den(i); ++i) {
    const Line& left = hull[i];
    const int128 n = num(i);
    const int128 d = den(i);
    // The crossing lies ((a - s) d + n (b - a)) / d from the left line's site.
    const int128 gx = int128{std::int64_t{wall.a.x} - left.site.x} * d + n * wall.dx;
    const int128 gy = int128{std::int64_t{wall.a.y} - left.site.y} * d + n * wall.dy;
    const double dd = static_cast<double>(d);
    const double ex = static_cast<double>(gx) / dd;
    const double ey = static_cast<double>(gy) / dd;
    const double estimate = std::sqrt(ex * ex + ey * ey);
    const double t = static_cast<double>(n) / dd;
    consider(worst, raised(estimate), wall.a.x + t * static_cast<double>(wall.dx),
             wall.a.y + t * static_cast<double>(wall.dy),
             [&] { return root_up(gx, gy, d, estimate); });
  }
  measure_end(worst, wall, j, k + 1, hull[i].site);
}

}  // namespace

Candidate worst_on_walls(const IntPolygon& polygon, const SiteTree& sites) {
  Candidate worst;
  std::vector<IntPoint> near;
  std::vector<Line> lines;
  std::vector<Line> hull;
  struct Piece {
    int j = 0;
    std::int64_t k = 0;
  };
  std::vector<Piece> pieces;
  polygon.for_each_wall([&](const IntPoint& a, const IntPoint& b) {
    const Wall wall{a, std::int64_t{b.x} - a.x, std::int64_t{b.y} - a.y};
    const auto dx = static_cast<double>(wall.dx);
    const auto dy = static_cast<double>(wall.dy);
    pieces.assign(1, {});
    while (!pieces.empty()) {
      const Piece piece = pieces.back();
      pieces.pop_back();
      const double t0 = std::ldexp(static_cast<double>(piece.k), -piece.j);
      const double t1 = std::ldexp(static_cast<double>(piece.k + 1), -piece.j);
      const double px = a.x + t0 * dx, py = a.y + t0 * dy;
      const double qx = a.x + t1 * dx, qy = a.y + t1 * dy;
      const IntPoint& close = sites.nearest((px + qx) / 2, (py + qy) / 2);
      // Room for the roundings of the ends, the distances and the tree's distances: a few
      // units of 2^-52 of coordinates below 2^31.
      const double reach_p = raised(hypotenuse(px - close.x, py - close.y)) + 0x1p-16;
      const double reach_q = raised(hypotenuse(qx - close.x, qy - close.y)) + 0x1p-16;
      const auto gather = [&](std::size_t limit) {
        near.clear();
        return sites.near_point(px, py, reach_p, limit, near) &&
               sites.near_point(qx, qy, reach_q, limit - near.size(), near);
      };
      if (!gather(most_sites)) {
        if (piece.j < deepest) {
          pieces.push_back({piece.j + 1, 2 * piece.k + 1});
          pieces.push_back({piece.j + 1, 2 * piece.k});
          continue;
        }
        gather(std::numeric_limits<std::size_t>::max());
      }
      if (near.empty()) near.push_back(close);
      measure_piece(worst, wall, piece.j, piece.k, near, lines, hull);
    }
  });
  return worst;
}

}  // namespace sensor_grid::exact
