/*
 * Turns a parsed DXF drawing into rooms. It settles the drawing's unit and the layer of the rooms,
 * takes that layer's closed outlines and follows their arcs with straight walls. It then nests the
 * outlines by containment: those inside an even number of others become rooms, and those directly
 * inside a room become its holes. Each room is written as WKT in metres and read by read_room, and
 * the words of TEXTs standing in it name it. The Nested vector is sorted before the R-tree over
 * its boxes is built, and the tree's values are positions in it, so it must not be reordered
 * afterwards.
 */
#include "input/dxf_rooms.h"

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>
#include <utility>

#include "core/text.h"
#include "input/dxf_outlines.h"
#include "input/text_source.h"

namespace sensor_grid {
namespace {

// An outline followed by straight walls, and where it stands among the others.
struct Nested {
  // Points into the caller's vector of outlines, which must outlive this entry.
  const DxfOutline* outline = nullptr;
  std::vector<DxfPoint> ring;  // walls within the tolerance of the outline, in drawing units
  double area = 0.0;           // the area it encloses, not signed
  // The bounding box of `ring`, in drawing units; the R-tree indexes it, and the note on missing
  // units checks its width.
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  // The smallest outline that holds it, by index; none for an outline in no other.
  std::optional<std::size_t> parent;
  // How many outlines hold this one: even for a room, odd for a hole.
  int depth = 0;
};

// Whether `p` lies inside `ring` (1), outside (-1) or on a wall (0).
int side_of_ring(DxfPoint p, const std::vector<DxfPoint>& ring) {
  // Even-odd rule: a ray from `p` towards +x flips `inside` at each wall it crosses. For the
  // square (0,0),(2,0),(2,2),(0,2) and p=(1,1), only the wall at x=2 lies right of p, so p is
  // inside.
  bool inside = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const DxfPoint a = ring[i];
    const DxfPoint b = ring[j];
    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    // A zero cross product with `p` inside the wall's box puts `p` on the wall. This is checked
    // before the crossing test so that wall points give 0 rather than an arbitrary side.
    if (cross == 0.0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
        std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y)) {
      return 0;
    }
    // The first test takes each wall that straddles p.y with one end counted above and one not, so
    // a horizontal wall never divides by zero. A vertex on the ray flips `inside` only once.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside ? 1 : -1;
}

// Inclusive, so equal boxes hold each other; a cheap filter before the point tests.
bool box_holds(const Nested& outer, const Nested& inner) {
  return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 &&
         inner.y1 <= outer.y1;
}

// Whether `inner` lies inside `outer`: its first corner off outer's walls does.
bool holds(const Nested& outer, const Nested& inner) {
  // When every corner lies on outer's walls, as with one outline drawn twice, neither outline
  // holds the other.
  if (!box_holds(outer, inner) || &outer == &inner) return false;
  for (const DxfPoint& p : inner.ring) {
    const int side = side_of_ring(p, outer.ring);
    if (side != 0) return side > 0;
  }
  return false;
}

namespace bgi = boost::geometry::index;
using BoxPoint = boost::geometry::model::d2::point_xy<double>;
using IndexBox = boost::geometry::model::box<BoxPoint>;
using IndexEntry = std::pair<IndexBox, std::size_t>;
using OutlineIndex = bgi::rtree<IndexEntry, bgi::rstar<16>>;

// The R-tree's key for an outline: its bounding box in drawing units.
IndexBox box_of(const Nested& n) { return {{n.x0, n.y0}, {n.x1, n.y1}}; }

// The outlines' boxes, for the outlines whose box holds a point or a box.
OutlineIndex index_of(const std::vector<Nested>& nested) {
  std::vector<IndexEntry> boxes;
  for (std::size_t k = 0; k < nested.size(); ++k) boxes.emplace_back(box_of(nested[k]), k);
  // Built in one go from all boxes; each value is the outline's position in `nested`.
  return OutlineIndex(boxes);
}

// The outlines followed by walls, largest first, each with the smallest outline that holds it.
std::vector<Nested> nest(const std::vector<DxfOutline>& outlines, double tolerance) {
  std::vector<Nested> nested;
  for (const DxfOutline& outline : outlines) {
    Nested n;
    n.outline = &outline;
    double deviation = 0.0;
    // Holds the floor inside the outline, the same ring room_of gives the room, so containment is
    // judged on the walls the room will have.
    n.ring = floor_ring(outline, true, tolerance, deviation);
    n.area = std::abs(enclosed_area(outline));
    n.x0 = n.x1 = n.ring.front().x;
    n.y0 = n.y1 = n.ring.front().y;
    for (const DxfPoint& p : n.ring) {
      n.x0 = std::min(n.x0, p.x);
      n.x1 = std::max(n.x1, p.x);
      n.y0 = std::min(n.y0, p.y);
      n.y1 = std::max(n.y1, p.y);
    }
    nested.push_back(std::move(n));
  }
  // Largest first, so any outline that holds another comes before it; stable, so equal areas keep
  // the drawing's order.
  std::stable_sort(nested.begin(), nested.end(),
                   [](const Nested& a, const Nested& b) { return a.area > b.area; });
  const OutlineIndex index = index_of(nested);
  std::vector<IndexEntry> around;
  for (std::size_t i = 0; i < nested.size(); ++i) {
    // The outlines before it, larger or as large, whose boxes hold its box: the last that
    // holds it is the smallest.
    around.clear();
    // The query returns every box covering this one, including its own and those of equal or
    // smaller area after it. The test j < i keeps only the earlier ones.
    index.query(bgi::covers(box_of(nested[i])), std::back_inserter(around));
    std::optional<std::size_t> parent;
    for (const IndexEntry& entry : around) {
      const std::size_t j = entry.second;
      // The greatest such index has the least area: the innermost holder. Its depth is already
      // final because it was handled earlier in this loop.
      if (j < i && (!parent || j > *parent) && holds(nested[j], nested[i])) parent = j;
    }
    if (parent) {
      nested[i].parent = parent;
      nested[i].depth = nested[*parent].depth + 1;
    }
  }
  return nested;
}

// The innermost outline that holds `p`, if any: the last of those that hold it.
std::optional<std::size_t> innermost(const std::vector<Nested>& nested, const OutlineIndex& index,
                                     DxfPoint p, std::vector<IndexEntry>& around) {
  around.clear();
  // Only outlines whose box covers `p` are tested against their rings; a point on a wall counts as
  // outside.
  index.query(bgi::covers(BoxPoint(p.x, p.y)), std::back_inserter(around));
  std::optional<std::size_t> found;
  for (const IndexEntry& entry : around) {
    const std::size_t j = entry.second;
    // As in nest, the highest index among the holders has the least area.
    if ((!found || j > *found) && side_of_ring(p, nested[j].ring) > 0) found = j;
  }
  return found;
}

void append_number(std::string& out, double value) {
  char text[32];
  // Writes the shortest text that reads back as the same double, with no locale.
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  out.append(text, end);
}

void append_ring(std::string& wkt, const std::vector<DxfPoint>& ring, const DrawingUnits& unit) {
  wkt += '(';
  // Runs one past the end so that `i % ring.size()` repeats the first corner and closes the ring
  // as WKT needs. Four corners give five points.
  for (std::size_t i = 0; i <= ring.size(); ++i) {
    const DxfPoint& p = ring[i % ring.size()];
    if (i > 0) wkt += ", ";
    append_number(wkt, to_metres(p.x, unit));
    wkt += ' ';
    append_number(wkt, to_metres(p.y, unit));
  }
  wkt += ')';
}

bool has_arc(const DxfOutline& outline) {
  return std::any_of(outline.corners.begin(), outline.corners.end(),
                     [](const DxfVertex& v) { return v.bulge != 0.0; });
}

// Whether a layer's name says that it holds rooms: one of its words is ROOM, SPACE or AREA.
bool names_rooms(std::string_view layer) {
  // Plural forms are listed because layer_says matches whole words only.
  return layer_says(layer, {"ROOM", "ROOMS", "SPACE", "SPACES", "AREA", "AREAS"});
}

}  // namespace

// Joins with ", ": {"A", "B"} gives "A, B", and no names give "".
std::string listed_layers(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

namespace {

// The layer of the rooms, or why there is none; `layers` those that hold closed outlines.
std::string choose_layer(const DxfRoomOptions& options, const std::vector<std::string>& layers,
                         std::string& refusal) {
  // A returned empty string means nothing; callers go by whether `refusal` is set.
  const std::string others =
      layers.empty() ? "no layer holds one" : "those that do: " + listed_layers(layers);
  if (options.layer) {
    // find_layer matches without regard to case and returns the name as the drawing spells it.
    if (std::optional<std::string> found = find_layer(layers, *options.layer)) return *found;
    refusal = "the layer \"" + *options.layer + "\" holds no closed outline; " + others;
    return {};
  }
  std::vector<std::string> named;
  std::copy_if(layers.begin(), layers.end(), std::back_inserter(named), names_rooms);
  // With no --layer, exactly one layer whose name says rooms is taken; none or several are
  // refused.
  if (named.size() == 1) return named.front();
  if (named.empty()) {
    refusal = layers.empty() ? "the drawing holds no closed outline"
                             : "no layer's name says rooms: give --layer, one of the layers "
                               "with closed outlines: " +
                                   listed_layers(layers);
  } else {
    refusal = "several layers may hold the rooms (" + listed_layers(named) + "): give --layer";
  }
  return {};
}

// What $INSUNITS `code` stands for in words, for a refusal.
std::string_view unit_code_words(int code) {
  // $INSUNITS codes from 0, in order, so each code indexes its own words.
  static constexpr std::string_view words[] = {"no unit",
                                               "inches",
                                               "feet",
                                               "miles",
                                               "millimetres",
                                               "centimetres",
                                               "metres",
                                               "kilometres",
                                               "microinches",
                                               "mils",
                                               "yards",
                                               "angstroms",
                                               "nanometres",
                                               "microns",
                                               "decimetres",
                                               "decametres",
                                               "hectometres",
                                               "gigametres",
                                               "astronomical units",
                                               "light years",
                                               "parsecs",
                                               "US survey feet",
                                               "US survey inches",
                                               "US survey yards",
                                               "US survey miles"};
  // A negative code or one past the table reads "unknown" rather than indexing out of range.
  if (code < 0 || static_cast<std::size_t>(code) >= std::size(words)) return "unknown";
  return words[static_cast<std::size_t>(code)];
}

}  // namespace

std::optional<DrawingUnits> unit_of_drawing(const DxfDrawing& drawing,
                                            std::optional<DrawingUnits> given,
                                            std::string& refusal) {
  // --units overrides whatever the drawing says.
  if (given) return given;
  // A drawing without $INSUNITS is read as code 0; rooms_of_drawing adds a note for it at the end.
  if (!drawing.units) return drawing_units(0);
  if (std::optional<DrawingUnits> unit = drawing_units(*drawing.units)) return unit;
  // With $INSUNITS 3, this reads "the drawing's units ($INSUNITS 3, miles) are not a building's:
  // give --units".
  refusal = "the drawing's units ($INSUNITS " + std::to_string(*drawing.units) + ", " +
            std::string(unit_code_words(*drawing.units)) + ") are not a building's: give --units";
  return std::nullopt;
}

namespace {

// The room of outline `k` of `nested`, with its holes, in metres.
DxfRoom room_of(const std::vector<Nested>& nested, std::size_t k, const DrawingUnits& unit,
                double tolerance) {
  const DxfOutline& outline = *nested[k].outline;
  DxfRoom room;
  room.source = outline.source;
  room.has_arcs = has_arc(outline);
  double deviation = 0.0;
  std::string wkt = "POLYGON(";
  // The room's own ring keeps the floor inside it.
  append_ring(wkt, floor_ring(outline, true, tolerance, deviation), unit);
  // Holes have less area and so come after `k`; only direct children are taken, since deeper
  // outlines are rooms again or holes of those rooms.
  for (std::size_t h = k + 1; h < nested.size(); ++h) {
    if (nested[h].parent != k) continue;
    room.has_arcs = room.has_arcs || has_arc(*nested[h].outline);
    wkt += ", ";
    // A hole keeps the floor outside it (floor_inside false), so its arcs are followed on the side
    // away from the floor.
    append_ring(wkt, floor_ring(*nested[h].outline, false, tolerance, deviation), unit);
  }
  wkt += ')';
  room.reading = read_room(wkt);
  return room;
}

}  // namespace

DxfPlan rooms_of_drawing(const DxfDrawing& drawing, const DxfRoomOptions& options) {
  DxfPlan plan;
  const std::optional<DrawingUnits> unit = unit_of_drawing(drawing, options.unit, plan.refusal);
  if (!unit) return plan;
  plan.unit = *unit;
  plan.layer = choose_layer(options, layers_with_outlines(drawing), plan.refusal);
  if (!plan.refusal.empty()) return plan;

  const std::vector<DxfOutline> outlines = closed_outlines(drawing, plan.layer);
  // The tolerance is in metres; dividing by metres per unit puts it in drawing units. In
  // millimetres, 0.009 / 0.001 gives 9.
  const double tolerance = arc_tolerance / unit->metres_per_unit;
  const std::vector<Nested> nested = nest(outlines, tolerance);
  std::vector<std::optional<std::size_t>> room_of_outline(nested.size());
  for (std::size_t k = 0; k < nested.size(); ++k) {
    // Odd depths are holes, written into their parent's polygon by room_of. An outline inside a
    // hole has even depth and becomes a room of its own.
    if (nested[k].depth % 2 != 0) continue;
    // Maps an outline's position in `nested` to its room, so texts found by outline can be joined
    // to rooms; holes map to none.
    room_of_outline[k] = plan.rooms.size();
    plan.rooms.push_back(room_of(nested, k, *unit, tolerance));
  }

  std::vector<std::string> words(plan.rooms.size());
  const OutlineIndex index = index_of(nested);
  std::vector<IndexEntry> around;
  for (const DxfText& text : drawing.texts) {
    if (options.names_layer && !same_layer(text.source.layer, *options.names_layer)) continue;
    const std::optional<std::size_t> in = innermost(nested, index, text.at, around);
    // A text whose innermost outline is a hole names nothing, not even the room around the hole.
    if (!in || !room_of_outline[*in] || text.words.empty()) continue;
    std::string& name = words[*room_of_outline[*in]];
    // Texts in one room are joined with single spaces, in the drawing's order.
    if (!name.empty()) name += ' ';
    name += text.words;
  }
  for (std::size_t r = 0; r < plan.rooms.size(); ++r) {
    // A room with no words is named by its outline's handle.
    plan.rooms[r].name = words[r].empty() ? plan.rooms[r].source.handle : std::move(words[r]);
  }
  // This sort must follow the naming, because `words` and room_of_outline hold positions from
  // before it. It puts the rooms, built largest first, back in file order.
  std::stable_sort(plan.rooms.begin(), plan.rooms.end(), [](const DxfRoom& a, const DxfRoom& b) {
    return a.source.line < b.source.line;
  });

  if (plan.unit.insunits == 0) {
    // Holes count too: any outline over 1000 units across would be over a kilometre if the units
    // were metres.
    const bool wide = std::any_of(nested.begin(), nested.end(), [](const Nested& n) {
      return n.x1 - n.x0 > 1000.0 || n.y1 - n.y0 > 1000.0;
    });
    plan.notes.push_back(
        wide ? "the drawing gives no units, and its rooms are over a kilometre across in "
               "metres: they may be millimetres (give --units mm)"
             : "the drawing gives no units: they are taken as metres (give --units)");
  }
  return plan;
}

ArgumentRoom read_room_or_drawing(std::string_view argument, std::istream& in,
                                  const DxfRoomOptions& options) {
  TextReading text = read_argument_text(argument, in);
  ArgumentRoom room;
  if (!text.ok()) {
    room.reading.refusal = std::move(text.refusal);
    return room;
  }
  if (!looks_like_dxf(text.text)) {
    room.reading = read_room(text.text);
    return room;
  }
  room.drawing = true;
  const DxfReading drawing = read_dxf(text.text);
  if (!drawing.ok()) {
    room.reading.refusal = drawing.refusal;
    return room;
  }
  DxfPlan plan = rooms_of_drawing(drawing.drawing, options);
  // An argument names one room, so a drawing with none or several is refused and pointed to
  // --rooms.
  if (plan.refusal.empty() && plan.rooms.size() != 1) {
    plan.refusal = "the layer \"" + plan.layer + "\" holds " + std::to_string(plan.rooms.size()) +
                   " rooms: give the drawing to --rooms";
  }
  if (!plan.refusal.empty()) {
    room.reading.refusal = std::move(plan.refusal);
    return room;
  }
  // The check above leaves exactly one room here.
  DxfRoom& only = plan.rooms.front();
  room.notes = std::move(plan.notes);
  room.units = plan.unit;
  room.name = only.name;
  room.has_arcs = only.has_arcs;
  room.reading = std::move(only.reading);
  if (!room.reading.ok()) {
    // The line of the room's outline in the drawing prefixes read_room's own refusal.
    room.reading.refusal =
        "the room at line " + std::to_string(only.source.line) + ": " + room.reading.refusal;
  }
  return room;
}

}  // namespace sensor_grid
