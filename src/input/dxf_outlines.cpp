// A drawing's closed outlines, and their arcs followed by straight walls. An arc from P0 to P1
// with bulge b turns through 4 atan(b), counterclockwise for b > 0. It is halved into 2^k equal
// pieces, and followed either by chords (corners on the arc: the polygon lies within it) or by
// tangents (corners where the tangents at each piece's ends meet: the polygon holds it). A piece
// of bulge b and chord c lies s = |b| c / 2 from the arc as a chord, and h - s as tangents, where
// h = c |b| / (1 - b^2) is the height of the tangents' corner over the chord; k is the fewest
// halvings that keep both within the tolerance and each piece within an eighth of a turn.
#include "input/dxf_outlines.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <utility>

#include "core/hypotenuse.h"
#include "core/text.h"
#include "core/turn.h"

namespace sensor_grid {
namespace {

// The most times an arc is halved: 2^17 pieces, more than a room may have corners.
constexpr int max_halvings = 17;

bool same_point(DxfPoint a, DxfPoint b) { return a.x == b.x && a.y == b.y; }

// The corners of a closed polyline with no wall of zero length; a corner repeated drops the
// first of the two, whose wall has no length.
std::vector<DxfVertex> distinct_corners(const std::vector<DxfVertex>& vertices) {
  std::vector<DxfVertex> corners;
  for (const DxfVertex& v : vertices) {
    if (!corners.empty() && same_point(corners.back().at, v.at)) {
      corners.back().bulge = v.bulge;
      continue;
    }
    corners.push_back(v);
  }
  while (corners.size() > 1 && same_point(corners.back().at, corners.front().at)) {
    corners.pop_back();
  }
  return corners;
}

// Whether the corners enclose something: three corners or more, or two joined by an arc.
bool encloses(const std::vector<DxfVertex>& corners) {
  if (corners.size() >= 3) return true;
  return corners.size() == 2 && (corners[0].bulge != 0.0 || corners[1].bulge != 0.0);
}

std::optional<DxfOutline> outline_of(const DxfPolyline& polyline) {
  const std::vector<DxfVertex>& v = polyline.vertices;
  const bool closes = polyline.closed || (v.size() > 2 && same_point(v.front().at, v.back().at));
  if (!closes) return std::nullopt;
  DxfOutline outline{polyline.source, distinct_corners(v)};
  if (!encloses(outline.corners)) return std::nullopt;
  return outline;
}

DxfOutline outline_of(const DxfCircle& circle) {
  const DxfPoint east{circle.centre.x + circle.radius, circle.centre.y};
  const DxfPoint west{circle.centre.x - circle.radius, circle.centre.y};
  return {circle.source, {{east, 1.0}, {west, 1.0}}};
}

// The loops that the LINEs of `layer` close, each line once, where every corner of a loop joins
// exactly two lines.
std::vector<DxfOutline> line_loops(const DxfDrawing& drawing, std::string_view layer) {
  std::vector<const DxfLine*> lines;
  for (const DxfLine& line : drawing.lines) {
    if (same_layer(line.source.layer, layer) && !same_point(line.from, line.to)) {
      lines.push_back(&line);
    }
  }
  using Key = std::pair<double, double>;
  std::map<Key, std::vector<std::size_t>> ends;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ends[{lines[i]->from.x, lines[i]->from.y}].push_back(i);
    ends[{lines[i]->to.x, lines[i]->to.y}].push_back(i);
  }
  std::vector<bool> used(lines.size(), false);
  std::vector<DxfOutline> loops;
  for (std::size_t first = 0; first < lines.size(); ++first) {
    if (used[first]) continue;
    used[first] = true;
    DxfOutline loop{lines[first]->source, {{lines[first]->from, 0.0}}};
    const DxfPoint start = lines[first]->from;
    DxfPoint at = lines[first]->to;
    std::size_t current = first;
    bool closed = false;
    while (true) {
      if (same_point(at, start)) {
        closed = ends[{at.x, at.y}].size() == 2;
        break;
      }
      const std::vector<std::size_t>& meeting = ends[{at.x, at.y}];
      if (meeting.size() != 2) break;
      const std::size_t next = meeting[0] == current ? meeting[1] : meeting[0];
      if (used[next]) break;
      used[next] = true;
      loop.corners.push_back({at, 0.0});
      at = same_point(lines[next]->from, at) ? lines[next]->to : lines[next]->from;
      current = next;
    }
    if (closed && loop.corners.size() >= 3) loops.push_back(std::move(loop));
  }
  return loops;
}

// The point halfway along the arc from `from` to `to` with bulge `bulge`: off the chord's
// midpoint by the sagitta, b c / 2, on the chord's right for a counterclockwise arc.
DxfPoint arc_middle(DxfPoint from, DxfPoint to, double bulge) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  return {(from.x + to.x) / 2.0 + dy * bulge / 2.0, (from.y + to.y) / 2.0 - dx * bulge / 2.0};
}

// The bulge of each half of an arc of bulge `bulge`: tan(x / 2) from tan(x).
double half_bulge(double bulge) { return bulge / (1.0 + std::sqrt(1.0 + bulge * bulge)); }

// Appends the corners that follow the arc from `from` to `to`, halved `halvings` times into
// pieces of bulge `piece` (neither end), to `ring`.
void follow_halves(DxfPoint from, DxfPoint to, double bulge, int halvings, double piece,
                   ArcSide side, std::vector<DxfPoint>& ring) {
  if (halvings == 0) {
    if (side == ArcSide::tangents) {
      // Where the tangents at the piece's ends meet: over the chord's midpoint by c b / (1 - b^2).
      const double h = piece / (1.0 - piece * piece);
      ring.push_back({(from.x + to.x) / 2.0 + (to.y - from.y) * h,
                      (from.y + to.y) / 2.0 - (to.x - from.x) * h});
    }
    return;
  }
  const DxfPoint middle = arc_middle(from, to, bulge);
  const double half = half_bulge(bulge);
  follow_halves(from, middle, half, halvings - 1, piece, side, ring);
  if (side == ArcSide::chords) ring.push_back(middle);
  follow_halves(middle, to, half, halvings - 1, piece, side, ring);
}

}  // namespace

// Appends the corners that follow the arc from `from` to `to` (neither end) to `ring`: the arc
// halved until each piece turns through an eighth of a turn at most and lies within
// `tolerance` of the arc both as a chord and as tangents. Only arithmetic and square roots, so
// that the corners are the same on every platform.
void follow_arc(DxfPoint from, DxfPoint to, double bulge, ArcSide side, double tolerance,
                std::vector<DxfPoint>& ring, double& deviation) {
  // tan(pi / 16): the bulge of an eighth of a turn.
  constexpr double widest_bulge = 0.19891236737965800691;
  double chord = std::sqrt((to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y));
  double piece = bulge;
  int halvings = 0;
  // A piece lies s = |b| c / 2 from the arc as a chord, and h - s as tangents, h = c |b| / (1 -
  // b^2).
  const auto sagitta = [&] { return std::abs(piece) * chord / 2.0; };
  const auto beyond = [&] { return chord * std::abs(piece) / (1.0 - piece * piece) - sagitta(); };
  while (halvings < max_halvings &&
         (std::abs(piece) > widest_bulge || sagitta() > tolerance || beyond() > tolerance)) {
    // Each half's chord is c sqrt(1 + b^2) / 2.
    chord = chord * std::sqrt(1.0 + piece * piece) / 2.0;
    piece = half_bulge(piece);
    ++halvings;
  }
  deviation = std::max(deviation, side == ArcSide::chords ? sagitta() : beyond());
  follow_halves(from, to, bulge, halvings, piece, side, ring);
}

bool same_layer(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ascii_upper(a) == ascii_upper(b);
}

bool layer_says(std::string_view layer, std::initializer_list<std::string_view> words) {
  const std::string upper = ascii_upper(layer);
  std::size_t start = 0;
  while (start < upper.size()) {
    std::size_t end = start;
    while (end < upper.size() && is_ascii_letter(upper[end])) ++end;
    const std::string_view word = std::string_view(upper).substr(start, end - start);
    for (std::string_view said : words) {
      if (word == said) return true;
    }
    start = end + 1;
  }
  return false;
}

std::optional<std::string> find_layer(const std::vector<std::string>& layers,
                                      std::string_view name) {
  for (const std::string& layer : layers) {
    if (same_layer(layer, name)) return layer;
  }
  return std::nullopt;
}

std::vector<DxfOutline> closed_outlines(const DxfDrawing& drawing, std::string_view layer) {
  std::vector<DxfOutline> outlines;
  for (const DxfPolyline& polyline : drawing.polylines) {
    if (!same_layer(polyline.source.layer, layer)) continue;
    if (std::optional<DxfOutline> outline = outline_of(polyline)) {
      outlines.push_back(std::move(*outline));
    }
  }
  std::vector<DxfOutline> loops = line_loops(drawing, layer);
  std::move(loops.begin(), loops.end(), std::back_inserter(outlines));
  for (const DxfCircle& circle : drawing.circles) {
    if (same_layer(circle.source.layer, layer) && circle.radius > 0.0) {
      outlines.push_back(outline_of(circle));
    }
  }
  std::stable_sort(outlines.begin(), outlines.end(), [](const DxfOutline& a, const DxfOutline& b) {
    return a.source.line < b.source.line;
  });
  return outlines;
}

std::vector<std::string> layers_in_file_order(const DxfDrawing& drawing, bool circles) {
  std::vector<const DxfSource*> sources;
  for (const DxfPolyline& p : drawing.polylines) sources.push_back(&p.source);
  for (const DxfLine& l : drawing.lines) sources.push_back(&l.source);
  if (circles) {
    for (const DxfCircle& c : drawing.circles) sources.push_back(&c.source);
  }
  std::stable_sort(sources.begin(), sources.end(),
                   [](const DxfSource* a, const DxfSource* b) { return a->line < b->line; });
  std::vector<std::string> seen;
  for (const DxfSource* source : sources) {
    if (!find_layer(seen, source->layer)) seen.push_back(source->layer);
  }
  return seen;
}

std::vector<std::string> layers_with_outlines(const DxfDrawing& drawing) {
  std::vector<std::string> layers;
  for (const std::string& layer : layers_in_file_order(drawing, true)) {
    if (!closed_outlines(drawing, layer).empty()) layers.push_back(layer);
  }
  return layers;
}

double enclosed_area(const DxfOutline& outline) {
  const std::vector<DxfVertex>& c = outline.corners;
  double twice = 0.0;
  double arcs = 0.0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const DxfVertex& a = c[i];
    const DxfPoint b = c[(i + 1) % c.size()].at;
    twice += a.at.x * b.y - b.x * a.at.y;
    if (a.bulge == 0.0) continue;
    const double chord = hypotenuse(b.x - a.at.x, b.y - a.at.y);
    const double turn = 4.0 * angle_of(1.0, std::abs(a.bulge));
    const double r = chord / (2.0 * cos_sin(turn / 2.0).sin);
    arcs += std::copysign(r * r / 2.0 * (turn - cos_sin(turn).sin), a.bulge);
  }
  return twice / 2.0 + arcs;
}

ArcSide side_holding_floor(double bulge, double area, bool floor_inside) {
  const bool bulges_out = (bulge > 0.0) == (area > 0.0);
  return bulges_out == floor_inside ? ArcSide::tangents : ArcSide::chords;
}

std::vector<DxfPoint> floor_ring(const DxfOutline& outline, bool floor_inside, double tolerance,
                                 double& deviation) {
  const double area = enclosed_area(outline);
  const std::vector<DxfVertex>& c = outline.corners;
  std::vector<DxfPoint> ring;
  for (std::size_t i = 0; i < c.size(); ++i) {
    ring.push_back(c[i].at);
    if (c[i].bulge == 0.0) continue;
    const DxfPoint to = c[(i + 1) % c.size()].at;
    follow_arc(c[i].at, to, c[i].bulge, side_holding_floor(c[i].bulge, area, floor_inside),
               tolerance, ring, deviation);
  }
  return ring;
}

}  // namespace sensor_grid
